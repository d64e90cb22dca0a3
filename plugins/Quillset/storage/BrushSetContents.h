#pragma once

#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"
#include "plugins/Quillset/format/BrushRecord.h"

#include <cstdint>
#include <vector>

class CImage;
class IController;
class IServiceManager;

namespace quillset {

// The brushes of one set as a change sees them between reading the file and
// writing it back.
//
// A version-1 or version-2 set is held as its records exactly as stored, so
// computed brushes, names, spacing and records of unknown types come back
// byte for byte; new brushes become sampled records of the set's own
// version. A version-6 set can only be read as brush images: it is written
// back as a version-2 set of 8-bit sampled brushes (the lossy rewrite), and
// only after its original bytes were kept beside it as "<file>.bak".
//
// One thread; the caller holds the set's CBrushSetLock from Read to Write.
class CBrushSetContents
{
public:
    CBrushSetContents() = default;

    CBrushSetContents(const CBrushSetContents&) = delete;
    CBrushSetContents& operator=(const CBrushSetContents&) = delete;

    // Reads the whole set through the host's data providers (the file itself
    // when none reads it; controller may be null). The file is closed again
    // before this returns, so nothing of ours holds it during the rewrite.
    // 0, or the read's or the codec's result (-25 for a set that cannot be
    // read, which is then never rewritten).
    int Read(IServiceManager* manager, IController* controller, const wchar_t* setPath);

    int GetCount() const;
    // True when the set is written back record for record.
    bool IsLossless() const { return m_lossless; }
    // The set's bytes as read.
    const std::vector<uint8_t>& GetOriginalBytes() const { return m_original; }

    // Appends the list's non-null brushes after the last one; the list is
    // emptied on success. -1 when it holds none, when the set would hold more
    // than kMaxSetRecords brushes or when a brush cannot be stored (the
    // contents and the list then as they were).
    int Append(CImageArray* list);
    // Deletes brush index. -17 for an index not below the count, -1 for a
    // negative one.
    int Remove(int index);
    // Puts image in the place of brush index; the image is taken in every
    // case. -17 outside the brushes, -1 when it cannot be stored.
    int Replace(int index, CImage* image);

    // Writes the contents over the set at setPath (WriteBrushRecordFile, or
    // for a lossy rewrite WriteBrushSetBackup and then WriteBrushFile). The
    // set is untouched when anything fails.
    int Write(const wchar_t* setPath) const;

private:
    std::vector<uint8_t> m_original;
    bool m_lossless = true;
    BrushRecordSet m_records;
    CImageArray m_images;
};

} // namespace quillset

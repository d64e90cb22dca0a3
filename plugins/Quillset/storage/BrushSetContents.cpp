#include "base/core/Platform.h"

#include "plugins/Quillset/storage/BrushSetContents.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "base/streams/StreamCopy.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/storage/BrushSetStorage.h"
#include "plugins/Quillset/workers/BrushSetFile.h"

#include <memory>
#include <new>
#include <utility>

namespace quillset {

int CBrushSetContents::Read(IServiceManager* manager, IController* controller, const wchar_t* setPath)
{
    {
        CKnownPtr<IImageData> data;
        const int result = ReadBrushSetData(manager, controller, nullptr, setPath, nullptr, data.Out());
        if (result < 0)
            return result;
        if (!ReadWholeStream(data.Get(), m_original))
            return kResultFail;
    }
    CMemoryStream stream(m_original.empty() ? nullptr : m_original.data(),
                         static_cast<uint32_t>(m_original.size()));
    CImageQuillset codec;
    BrushRecordSet records;
    int result = codec.ReadRecords(&stream, &records);
    if (result == kResultOk) {
        m_lossless = true;
        m_records = std::move(records);
        return kResultOk;
    }
    // Only a version-6 (or deeper) set is read as images; a version-1 or
    // version-2 set whose records do not read is never rewritten.
    if (result != kResultNotSupported)
        return result;
    if (!stream.Seek(0, 0, nullptr))
        return kResultFail;
    m_images.Clear();
    result = codec.ReadAllBrushes(&stream, 0, &m_images, kDefaultBrushColor);
    if (result < 0) {
        m_images.Clear();
        return result;
    }
    m_lossless = false;
    return kResultOk;
}

int CBrushSetContents::GetCount() const
{
    return m_lossless ? static_cast<int>(m_records.records.size()) : m_images.GetSize();
}

int CBrushSetContents::Append(CImageArray* list)
{
    if (list == nullptr)
        return kResultFail;
    int added = 0;
    for (const CImage* image : *list) {
        if (image != nullptr)
            ++added;
    }
    // The count field has 16 bits and readers take it as signed: a set
    // written with more would read back as holding nothing.
    if (added == 0 || added > kMaxSetRecords - GetCount())
        return kResultFail;
    if (m_lossless) {
        std::vector<BrushRecord> made;
        try {
            made.reserve(static_cast<size_t>(added));
            for (const CImage* image : *list) {
                if (image == nullptr)
                    continue;
                BrushRecord record;
                if (CImageQuillset::MakeSampledRecord(*image, m_records.version, &record) != kResultOk)
                    return kResultFail;
                made.push_back(std::move(record));
            }
            m_records.records.reserve(m_records.records.size() + made.size());
        } catch (const std::bad_alloc&) {
            return kResultFail;
        }
        for (BrushRecord& record : made)
            m_records.records.push_back(std::move(record));
        list->Clear();
        return kResultOk;
    }
    const int before = m_images.GetSize();
    for (int i = 0; i < list->GetSize(); ++i) {
        if (list->GetAt(i) == nullptr)
            continue;
        if (!m_images.Add(list->GetAt(i))) {
            // Hand back what was moved so far; the list still owns it all.
            while (m_images.GetSize() > before)
                m_images.DetachAt(m_images.GetSize() - 1);
            return kResultFail;
        }
    }
    // The images now belong to the contents: the list lets go of them
    // without deleting them.
    while (!list->IsEmpty())
        list->DetachAt(list->GetSize() - 1);
    return kResultOk;
}

int CBrushSetContents::Remove(int index)
{
    if (index < 0)
        return kResultFail;
    if (index >= GetCount())
        return kResultMissingArgument;
    if (m_lossless)
        m_records.records.erase(m_records.records.begin() + index);
    else
        m_images.RemoveAt(index);
    return kResultOk;
}

int CBrushSetContents::Replace(int index, CImage* image)
{
    std::unique_ptr<CImage> owned(image);
    if (!owned)
        return kResultFail;
    if (index < 0 || index >= GetCount())
        return kResultMissingArgument;
    if (m_lossless) {
        BrushRecord record;
        if (CImageQuillset::MakeSampledRecord(*owned, m_records.version, &record) != kResultOk)
            return kResultFail;
        m_records.records[static_cast<size_t>(index)] = std::move(record);
        return kResultOk;
    }
    if (!m_images.InsertAt(index + 1, owned.get()))
        return kResultFail;
    owned.release();
    m_images.RemoveAt(index);
    return kResultOk;
}

int CBrushSetContents::Write(const wchar_t* setPath) const
{
    if (m_lossless)
        return WriteBrushRecordFile(setPath, m_records);
    const int result = WriteBrushSetBackup(setPath, m_original);
    if (result < 0)
        return result;
    return WriteBrushFile(setPath, &m_images);
}

} // namespace quillset

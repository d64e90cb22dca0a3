#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

#include <cstdint>

class CSelfExtractor;

// Writes an image package or screen saver: a copy of the program followed by
// the chosen images, each transformed by the option's transformations,
// converted to JPEG (a photograph's EXIF block kept unless the
// "EncodingExif" setting says otherwise) and named by its place in the
// package (1.jpg, 2.jpg, ...), the entry directory, the start-up block of the
// package option and the trailer (a self-extracting package).
//
// The file is built under a temporary name beside its name, from a copy of
// the program whose icon the user's icon file replaces (the program itself
// is never touched), and takes the name only when complete; a taken name
// gets a free one, so nothing is replaced. Images that cannot be read or
// transformed count as failed and leave their number to the next image. A
// failed or cancelled run, and one that packs no image (-5), leave no file
// behind; only a screen saver whose images come from its configuration (the
// option's list file flag) and that is given none of its own is written
// without entries.
class CImplementerCreatePackage : public CImplementerBatch
{
public:
    // The icon group of the program the package icon replaces.
    static constexpr UINT kProgramIconGroup = 50;

    CImplementerCreatePackage() = default;
    void SetOption(const CPackageJobOption& option) { m_option = option; }
    const CPackageJobOption& GetOption() const { return m_option; }
    // An ".ico" file whose images replace the package's icon; empty keeps
    // the program's. A file that does not fit leaves the program's icon.
    void SetIconFile(const wchar_t* path) { m_iconFile = path; }
    // 0 none; 1 a password is checked before an image is shown; 2 the images
    // are enciphered with the password. Protection without a password packs
    // nothing (-1).
    void SetProtection(int protection, const wchar_t* password);
    // The package file, set once the job knows it.
    const CString& GetOutputPath() const { return m_outputPath; }
    // The number of images packed.
    int GetPackedCount() const { return m_packed; }

protected:
    int Execute() override;

private:
    // Reads, transforms and converts the image file into the next entry: 0,
    // the reading, transforming or encoding failure of the image, or -10
    // when the package refused it.
    int AddImage(CSelfExtractor& writer, const CString& source);

    CPackageJobOption m_option;
    // The run's own copies of the transformation's processors.
    CProcessorServiceArray m_chain;
    CString m_iconFile;
    int m_protection = 0;
    CString m_password;
    CString m_outputPath;
    int m_entryNumber = 1;
    int m_packed = 0;
    int m_largestWidth = 0;
    int m_largestHeight = 0;
};

// Bytes a package may append to the copy of the program before its writes
// fail, as on a full disk; the previous limit. Tests stand in for a full disk
// with it; the program never sets it.
uint64_t SetPackageWriteLimit(uint64_t bytes);

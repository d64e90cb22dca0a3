#include "base/core/Platform.h"

#include "plugins/Archive/model/OpenEncryptedArchive.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "image/data/ImageDataFile.h"
#include "plugins/Archive/model/ArchiveExtractor.h"

#include <cstdint>
#include <new>

namespace archive {

namespace {

// Where the header keeps the initial counter block.
constexpr uint32_t kCounterBlockOffset = 32;

// The password must not linger in a freed string buffer.
void WipePassword(CString& password)
{
    if (password.GetCapacity() > 0)
        SecureZeroMemory(const_cast<wchar_t*>(password.GetText()),
                         (password.GetCapacity() + 1) * sizeof(wchar_t));
    password.Assign(L"");
}

} // namespace

int OpenEncryptedArchive(CArchiveExtractor& extractor, const CString& archivePath,
                         CCryptoPasswordHandler& passwords)
{
    if (archivePath.IsEmpty())
        return kResultFail;
    CKnownPtr<CImageDataFile> file(new (std::nothrow) CImageDataFile);
    if (!file)
        return kResultFail;
    // Others may go on reading, writing or renaming the file meanwhile, as
    // they may while an archive is open by its path.
    if (!file->Open(archivePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultFail;

    uint8_t header[CCryptoStreamHelper::kHeaderSize] = {};
    if (!CCryptoStreamHelper::ReadHeader(file.Get(), header))
        return 0;

    CString password;
    int result = CCryptoStreamHelper::AskAndCheckPassword(header, password, &passwords);
    if (result != kResultOk) {
        WipePassword(password);
        return result;
    }
    IImageData* deciphering = nullptr;
    result = CCryptoStreamHelper::CreateCryptoImageData(file.Get(), password, header + kCounterBlockOffset,
                                                        &deciphering);
    WipePassword(password);
    if (result != kResultOk || deciphering == nullptr)
        return result < 0 ? result : kResultFail;
    // The deciphering object releases the file with itself.
    file.Detach();
    // The extractor takes the object over, even when it refuses it.
    result = extractor.SetSourceData(deciphering);
    return result < 0 ? result : 1;
}

} // namespace archive

#include "base/core/Platform.h"

#include "services/basic/mail/StorageServiceMail.h"

#include "base/files/File.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/text/String.h"
#include "image/data/ImageData.h"
#include "services/basic/BasicText.h"
#include "services/basic/mail/MailSender.h"
#include "services/model/ItemInterfaces.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kSubjectTextId = 2053;
constexpr UINT kNoteTextId = 2054;
constexpr DWORD kCopyChunk = 4096;

// The temporary file goes whatever happens after it was created.
class CTemporaryFile
{
public:
    explicit CTemporaryFile(const CString& path) : m_path(path) {}
    ~CTemporaryFile() { ForceDeleteFile(m_path); }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

private:
    CString m_path;
};

struct FreeDeleter
{
    void operator()(char* text) const { std::free(text); }
};
using CAnsiText = std::unique_ptr<char, FreeDeleter>;

bool IsEmpty(const wchar_t* text)
{
    return text == nullptr || *text == 0;
}

// The data from its current position to its end; false when a write fails
// or nothing was there to copy.
bool CopyData(IImageData* data, CFile& file)
{
    Stream* stream = data;
    BYTE buffer[kCopyChunk];
    uint64_t copied = 0;
    for (;;) {
        const uint32_t read = stream->Read(buffer, kCopyChunk);
        if (read == 0)
            break;
        DWORD written = 0;
        if (!file.Write(buffer, read, &written) || written != read)
            return false;
        copied += read;
    }
    return copied != 0;
}

} // namespace

int CStorageServiceMail::CreateItem(CCreateStorageParam* param)
{
    if (param == nullptr)
        return -17;
    if (param->data == nullptr || IsEmpty(param->targetFolder) || IsEmpty(param->fileName))
        return -1;

    CString format;
    LoadBasicText(kSubjectTextId, format);
    CString subject;
    subject.Format(format, param->fileName);
    CString note;
    LoadBasicText(kNoteTextId, note);

    CString path;
    if (!CreateTempFileName(L"img", path))
        return -1;
    CTemporaryFile temporary(path);
    {
        CFile file;
        if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
            return -9;
        if (!CopyData(param->data, file))
            return -1;
    }

    const CString visibleName(param->fileName);
    CAnsiText subjectText(subject.ToMultiByte());
    CAnsiText noteText(note.ToMultiByte());
    CAnsiText pathText(path.ToMultiByte());
    CAnsiText nameText(visibleName.ToMultiByte());
    if (!subjectText || !noteText || !pathText || !nameText)
        return -1;

    MapiFileDesc attachment{};
    attachment.ulReserved = 0;
    attachment.flFlags = 0;
    // Not placed inside the note.
    attachment.nPosition = static_cast<ULONG>(-1);
    attachment.lpszPathName = pathText.get();
    // What the recipient sees, whatever the temporary file is called.
    attachment.lpszFileName = nameText.get();
    attachment.lpFileType = nullptr;

    MapiMessage message{};
    message.lpszSubject = subjectText.get();
    message.lpszNoteText = noteText.get();
    message.nFileCount = 1;
    message.lpFiles = &attachment;

    CMailSender& sender = m_sender != nullptr ? *m_sender : GetMailSender();
    const int sent = SendMailThrough(sender, param->owner, &message);
    if (sent < 0)
        return sent;
    if (param->update != nullptr)
        param->update->SetMask(0);
    return 0;
}

// A DDE client run by the DDE server tests as a second process, as the shell
// is: Wine's DDE reaches another process only on a display, and the server
// refuses conversations from its own instance.
//
//   test_dde_client <result file> <action>...
//     connect:<service>:<topic>  open a conversation ("connect 1" or "connect 0")
//     exec:<n>:<text>            execute text with its terminator on conversation n
//     fill:<n>:<units>           execute that many 'a' units without a terminator
//     close:<n>                  end conversation n
// Conversations are numbered from 0 in the order of the connects, refused
// ones included, each in a DDE instance of its own. Each action appends one
// line to the result file.
#include "base/core/Platform.h"

#include <ddeml.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 10000;

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

std::wstring Field(const std::wstring& action, size_t index, bool rest)
{
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = action.find(L':', start);
        if (start == std::wstring::npos)
            return L"";
        ++start;
    }
    if (rest)
        return action.substr(start);
    const size_t end = action.find(L':', start);
    return action.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

bool Execute(HCONV conversation, const void* data, DWORD size)
{
    if (conversation == nullptr)
        return false;
    DWORD result = 0;
    HDDEDATA answer = ::DdeClientTransaction(static_cast<LPBYTE>(const_cast<void*>(data)), size, conversation,
                                             nullptr, CF_UNICODETEXT, XTYP_EXECUTE, kTimeoutMs, &result);
    return answer != nullptr;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    FILE* out = _wfopen(argv[1], L"w");
    if (out == nullptr)
        return 2;
    // One DDE instance per conversation, as separate shell requests have.
    std::vector<DWORD> instances;
    std::vector<HCONV> conversations;
    for (int i = 2; i < argc; ++i) {
        const std::wstring action = argv[i];
        const std::wstring verb = Field(action, 0, false);
        if (verb == L"connect") {
            DWORD instance = 0;
            if (::DdeInitializeW(&instance, &ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
                conversations.push_back(nullptr);
                fputs("connect 0\n", out);
                continue;
            }
            instances.push_back(instance);
            HSZ service = ::DdeCreateStringHandleW(instance, Field(action, 1, false).c_str(), CP_WINUNICODE);
            HSZ topic = ::DdeCreateStringHandleW(instance, Field(action, 2, true).c_str(), CP_WINUNICODE);
            HCONV conversation = ::DdeConnect(instance, service, topic, nullptr);
            ::DdeFreeStringHandle(instance, service);
            ::DdeFreeStringHandle(instance, topic);
            conversations.push_back(conversation);
            fprintf(out, "connect %d\n", conversation != nullptr ? 1 : 0);
        } else if (verb == L"exec" || verb == L"fill" || verb == L"close") {
            const size_t n = static_cast<size_t>(_wtoi(Field(action, 1, false).c_str()));
            HCONV conversation = n < conversations.size() ? conversations[n] : nullptr;
            if (verb == L"close") {
                if (conversation != nullptr)
                    ::DdeDisconnect(conversation);
                fprintf(out, "close %d\n", conversation != nullptr ? 1 : 0);
                continue;
            }
            std::wstring text;
            DWORD size = 0;
            if (verb == L"exec") {
                text = Field(action, 2, true);
                size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
            } else {
                text.assign(static_cast<size_t>(_wtoi(Field(action, 2, false).c_str())), L'a');
                size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
            }
            fprintf(out, "%ls %d\n", verb.c_str(), Execute(conversation, text.c_str(), size) ? 1 : 0);
        }
        fflush(out);
    }
    for (DWORD instance : instances)
        ::DdeUninitialize(instance);
    fclose(out);
    return 0;
}

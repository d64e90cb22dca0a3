#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "image/raster/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// A fresh folder under the temporary folder, removed with its files.
class CBenchFolder
{
public:
    CBenchFolder()
    {
        static int counter = 0;
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        m_path = temp;
        m_path += (L"pixavon-bench-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(counter++) + L"\\")
                      .c_str();
        CreateDirectoryW(m_path, nullptr);
    }
    ~CBenchFolder()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW(*this / L"*", &found));
        if (find) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    DeleteFileW(*this / found.cFileName);
            } while (FindNextFileW(find.Get(), &found));
        }
        find.Close();
        RemoveDirectoryW(m_path);
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

    const CString& Path() const { return m_path; }
    CString operator/(const wchar_t* name) const
    {
        CString path(m_path);
        path += name;
        return path;
    }
    bool Write(const wchar_t* name, const std::vector<uint8_t>& bytes) const
    {
        CKernelHandle file(CreateFileW(*this / name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file)
            return false;
        DWORD written = 0;
        return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size();
    }

private:
    CString m_path;
};

// Gradients with a ripple, so every scale has detail to decode.
inline void FillPhoto(CImage& image, int width, int height)
{
    if (!image.Create(width, height, 24))
        std::abort();
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int ripple = ((x / 7 + y / 5) & 15) - 8;
            row[3 * x] = static_cast<BYTE>(40 + x * 160 / width + ripple);
            row[3 * x + 1] = static_cast<BYTE>(30 + y * 180 / height);
            row[3 * x + 2] = static_cast<BYTE>(200 - (x + y) * 150 / (width + height) - ripple);
        }
    }
}

} // namespace bench

// The parsers on large and on hostile input. Each hostile case runs at two
// sizes: a cost that grows faster than the input shows as a rate that falls
// with the size. Beside them, the same job done the plainest way: a table
// Base64 decoder, ReadFile of the same bytes, minizip's own walk of the ZIP.
#include "base/core/Platform.h"

#include "base/archive/SelfExtractor.h"
#include "base/archive/Unzip.h"
#include "base/collections/Properties.h"
#include "base/files/Path.h"
#include "base/files/TextFile.h"
#include "base/net/Url.h"
#include "base/streams/MemoryStream.h"
#include "base/text/Base64.h"
#include "base/text/StringUtilities.h"
#include "base/xml/XMLDocument.h"

#include <minizip/zip.h>
#include <minizip/unzip.h>
#include <minizip/iowin32.h> // after the others: it relies on zlib's OF macro

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"pixavon-parser-bench-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           name;
}

// Deletes the bench's files when the program ends.
struct CTempFiles
{
    std::vector<std::wstring> paths;
    ~CTempFiles()
    {
        for (const std::wstring& path : paths)
            ::DeleteFileW(path.c_str());
    }
};

CTempFiles& TempFiles()
{
    static CTempFiles files;
    return files;
}

bool WriteWholeFile(const std::wstring& path, const void* bytes, size_t size)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
    ::CloseHandle(file);
    TempFiles().paths.push_back(path);
    return ok;
}

// XML.

// A settings file: sections of typed values with attributes, text and
// escapes, repeated up to the size.
const std::string& SettingsDocument()
{
    static const std::string text = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings version=\"3\">\r\n";
        for (int section = 0; xml.size() < (10u << 20); ++section) {
            xml += "\t<section name=\"Section" + std::to_string(section % 97) + "\">\r\n";
            for (int value = 0; value < 20; ++value) {
                xml += "\t\t<value name=\"Option" + std::to_string(value) + "\" type=\"" +
                       (value % 3 == 0 ? "string" : "int") + "\">";
                xml += value % 3 == 0 ? "C:\\Pictures\\Holiday &amp; friends\\" + std::to_string(section)
                                      : std::to_string(section * 31 + value);
                xml += "</value>\r\n";
            }
            xml += "\t\t<list><item>first</item><item>second</item><!-- note --></list>\r\n\t</section>\r\n";
        }
        xml += "</settings>\r\n";
        return xml;
    }();
    return text;
}

// Element and attribute names made of "Ez", "FY" and "G8", which all share
// one value under a multiply-by-33 hash.
std::string CollidingDocument(int pieces)
{
    std::vector<std::string> names{""};
    for (int i = 0; i < pieces; ++i) {
        std::vector<std::string> longer;
        for (const std::string& name : names) {
            for (const char* piece : {"Ez", "FY", "G8"})
                longer.push_back(name + piece);
        }
        names.swap(longer);
    }
    std::string xml = "<r>";
    for (const std::string& name : names)
        xml += "<" + name + " a" + name + "=\"1\"/>";
    return xml + "</r>";
}

void ParseXml(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        CXMLDocument document;
        if (document.Parse(text.c_str()) != 1) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(document.GetNameCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_XmlParseSettings(benchmark::State& state)
{
    ParseXml(state, SettingsDocument());
}
BENCHMARK(BM_XmlParseSettings)->Unit(benchmark::kMillisecond);

// 3^8 and 3^10 (59,049) names of each kind.
void BM_XmlParseCollidingNames(benchmark::State& state)
{
    static std::map<int64_t, std::string> documents;
    std::string& text = documents[state.range(0)];
    if (text.empty())
        text = CollidingDocument(static_cast<int>(state.range(0)));
    ParseXml(state, text);
    state.counters["names"] = static_cast<double>(2 * std::pow(3.0, double(state.range(0))));
}
BENCHMARK(BM_XmlParseCollidingNames)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

// Properties.

// n distinct keys, then every tenth again.
void BM_ParseProperties(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"key" + std::to_wstring(i) + L"=" + std::to_wstring(i) + L";";
    for (int i = 0; i < count; i += 10)
        text += L"key" + std::to_wstring(i) + L"=again;";
    for (auto _ : state) {
        CProperties properties;
        if (!ParseNameValueList(text.c_str(), properties, L';', L'=')) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(properties.GetCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (count + count / 10));
}
BENCHMARK(BM_ParseProperties)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Base64.

constexpr size_t kBase64Bytes = 16u << 20;

const std::string& Base64Text()
{
    static const std::string text = [] {
        std::vector<uint8_t> bytes(kBase64Bytes / 4 * 3);
        uint32_t state = 12345;
        for (uint8_t& byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        std::string encoded(CBase64::GetEncodedSize(bytes.size()), '\0');
        encoded.resize(CBase64::Encode(bytes.data(), bytes.size(), encoded.data()));
        return encoded;
    }();
    return text;
}

// The textbook decoder: four characters to three bytes through a 256-entry
// table, no skipping of strays.
size_t PlainDecode(const char* text, size_t length, uint8_t* out)
{
    static const auto table = [] {
        std::array<uint8_t, 256> values{};
        values.fill(0);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            values[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
        return values;
    }();
    size_t count = 0;
    for (size_t i = 0; i + 4 <= length && text[i + 3] != '='; i += 4) {
        const uint32_t group = (uint32_t(table[uint8_t(text[i])]) << 18) |
                               (uint32_t(table[uint8_t(text[i + 1])]) << 12) |
                               (uint32_t(table[uint8_t(text[i + 2])]) << 6) | table[uint8_t(text[i + 3])];
        out[count++] = uint8_t(group >> 16);
        out[count++] = uint8_t(group >> 8);
        out[count++] = uint8_t(group);
    }
    return count;
}

void BM_Base64Decode(benchmark::State& state)
{
    const std::string& text = Base64Text();
    std::vector<uint8_t> out(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(CBase64::Decode(text.data(), text.size(), out.data()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

void BM_Base64DecodePlainTable(benchmark::State& state)
{
    const std::string& text = Base64Text();
    std::vector<uint8_t> out(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDecode(text.data(), text.size(), out.data()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Base64DecodePlainTable)->Unit(benchmark::kMillisecond);

// Text files: UTF-8 with a byte-order mark, lines of mixed text.

const std::wstring& TextFilePath(int64_t megabytes)
{
    static std::map<int64_t, std::wstring> paths;
    std::wstring& path = paths[megabytes];
    if (path.empty()) {
        std::string bytes = "\xEF\xBB\xBF";
        const std::string line =
            "C:\\Pictures\\2024\\Holiday - \xC3\xA9t\xC3\xA9 \xE5\xAE\xB6\xE6\x97\x8F.jpg\r\n";
        while (bytes.size() < static_cast<size_t>(megabytes) << 20)
            bytes += line;
        path = TempPath((std::to_wstring(megabytes) + L"mb.txt").c_str());
        if (!WriteWholeFile(path, bytes.data(), bytes.size()))
            path.clear();
    }
    return path;
}

void BM_TextFileRead(benchmark::State& state)
{
    const std::wstring& path = TextFilePath(state.range(0));
    int64_t size = 0;
    for (auto _ : state) {
        CTextFile file;
        CString text;
        if (!file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       CTextFile::kEncodingUtf8) ||
            !file.ReadText(text)) {
            state.SkipWithError("read failed");
            break;
        }
        size = static_cast<int64_t>(file.GetLength());
        benchmark::DoNotOptimize(text.GetLength());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_TextFileRead)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// The same bytes with one ReadFile and no decoding.
void BM_TextFileReadFileOnly(benchmark::State& state)
{
    const std::wstring& path = TextFilePath(state.range(0));
    std::vector<uint8_t> buffer;
    DWORD got = 0;
    for (auto _ : state) {
        HANDLE file =
            ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER size{};
        ::GetFileSizeEx(file, &size);
        buffer.resize(static_cast<size_t>(size.QuadPart));
        const BOOL ok = ::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr);
        ::CloseHandle(file);
        if (!ok) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * got);
}
BENCHMARK(BM_TextFileReadFileOnly)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// ZIP: small stored entries in folders, written by minizip.

// With flat, every entry in the top folder; else a hundred per folder.
const std::wstring& ZipPath(int64_t entries, bool flat = false)
{
    static std::map<int64_t, std::wstring> paths;
    std::wstring& path = paths[entries * 2 + (flat ? 1 : 0)];
    if (path.empty()) {
        path = TempPath((std::to_wstring(entries) + (flat ? L"-flat" : L"") + L".zip").c_str());
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        TempFiles().paths.push_back(path);
        for (int64_t i = 0; zip != nullptr && i < entries; ++i) {
            const std::string name = (flat ? std::string() : "folder" + std::to_string(i / 100) + "/") +
                                     "picture" + std::to_string(i) + ".txt";
            const std::string data = "entry " + std::to_string(i);
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(zip);
        }
        if (zip == nullptr || zipClose(zip, nullptr) != ZIP_OK)
            path.clear();
    }
    return path;
}

void BM_ZipList(benchmark::State& state)
{
    const std::wstring& path = ZipPath(state.range(0));
    for (auto _ : state) {
        CUnzip unzip;
        if (unzip.Open(path.c_str()) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        int64_t count = 0;
        CString name;
        do {
            if (unzip.GetCurrentEntryInfo(&name, nullptr, nullptr) == 0)
                ++count;
        } while (unzip.GoToNextEntry() == 0);
        if (count != state.range(0))
            state.SkipWithError("entries missing");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZipList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// minizip's own walk: the record and its raw name, nothing decoded.
void BM_ZipListMinizip(benchmark::State& state)
{
    const std::wstring& path = ZipPath(state.range(0));
    for (auto _ : state) {
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        unzFile zip = unzOpen2_64(path.c_str(), &io);
        if (zip == nullptr) {
            state.SkipWithError("open failed");
            break;
        }
        int64_t count = 0;
        char name[512];
        unz_file_info64 info;
        for (int walk = unzGoToFirstFile(zip); walk == UNZ_OK; walk = unzGoToNextFile(zip)) {
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK)
                ++count;
        }
        unzClose(zip);
        if (count != state.range(0))
            state.SkipWithError("entries missing");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZipListMinizip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Extracting every entry into a fresh folder, which is then removed again;
// range(1) 1 puts all entries in one folder.
void BM_ZipExtractAll(benchmark::State& state)
{
    const bool flat = state.range(1) != 0;
    const std::wstring& path = ZipPath(state.range(0), flat);
    int run = 0;
    for (auto _ : state) {
        const std::wstring folder = TempPath(
            (L"out" + std::to_wstring(state.range(0)) + (flat ? L"f-" : L"-") + std::to_wstring(run++))
                .c_str());
        CUnzip unzip;
        if (unzip.Open(path.c_str()) != 0 || unzip.ExtractAllTo(folder.c_str(), nullptr) != 0)
            state.SkipWithError("extraction failed");
        unzip.Close();
        state.PauseTiming();
        if (flat) {
            DeleteFiles(folder.c_str(), L"*");
        } else {
            for (int64_t sub = 0; sub <= (state.range(0) - 1) / 100; ++sub) {
                const std::wstring inner = folder + L"\\folder" + std::to_wstring(sub);
                DeleteFiles(inner.c_str(), L"*");
                RemoveFolder(inner.c_str());
            }
        }
        RemoveFolder(folder.c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZipExtractAll)
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Args({300, 1})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Self-extracting packages: the directory of n small entries, built in
// memory and listed from a file.

const std::wstring& PackagePath(int64_t entries)
{
    static std::map<int64_t, std::wstring> paths;
    std::wstring& path = paths[entries];
    if (path.empty()) {
        CMemoryStream package;
        package.Write("MZ", 2);
        CSelfExtractor writer;
        writer.CreateOnStream(&package);
        for (int64_t i = 0; i < entries; ++i) {
            uint8_t byte = static_cast<uint8_t>(i);
            CMemoryStream source(&byte, 1);
            writer.AddStream((L"picture " + std::to_wstring(i) + L".jpg").c_str(), &source);
        }
        writer.FinishWrite();
        writer.WriteTrailer();
        path = TempPath((std::to_wstring(entries) + L".package").c_str());
        if (!WriteWholeFile(path, package.GetBuffer(), package.GetSize()))
            path.clear();
    }
    return path;
}

void BM_SelfExtractorList(benchmark::State& state)
{
    const std::wstring& path = PackagePath(state.range(0));
    for (auto _ : state) {
        CSelfExtractor reader;
        if (reader.OpenPackage(path.c_str()) != 0 || reader.ReadDirectory() != 0 ||
            reader.GetEntryCount() != state.range(0)) {
            state.SkipWithError("listing failed");
            break;
        }
        benchmark::DoNotOptimize(reader.GetEntry(0));
        reader.CloseFile();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SelfExtractorList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// URLs: a list of malformed ones cracked, escaped and unescaped one by one;
// range(0) URLs of about range(1) characters each.

std::vector<std::wstring> MalformedUrls(int64_t count, int64_t length)
{
    static const wchar_t* const kForms[] = {
        L"http://[::1",
        L"http://user:pass@",
        L"ftp://host:99999999/",
        L"http:/\\host\\x",
        L"%zz://a/b",
        L"http://host/%",
        L"://nothing",
        L"http://host?%%%%",
        L"mailto:",
        L"http://\u00e9t\u00e9.example/%E9",
    };
    std::vector<std::wstring> urls;
    for (int64_t i = 0; i < count; ++i) {
        std::wstring url = kForms[i % 10];
        while (static_cast<int64_t>(url.size()) < length)
            url += (i % 3 == 0) ? L"%2" : (i % 3 == 1 ? L"/.." : L"@:[");
        urls.push_back(url);
    }
    return urls;
}

void BM_MalformedUrls(benchmark::State& state)
{
    const std::vector<std::wstring> urls = MalformedUrls(state.range(0), state.range(1));
    for (auto _ : state) {
        int cracked = 0;
        for (const std::wstring& text : urls) {
            CUrl url;
            cracked += url.CrackUrl(text.c_str(), 0) ? 1 : 0;
            CString escaped;
            CString unescaped;
            CUrl::Escape(CString(text.c_str()), escaped, 0);
            CUrl::Unescape(CString(text.c_str()), unescaped);
        }
        benchmark::DoNotOptimize(cracked);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * state.range(1) * 2);
}
BENCHMARK(BM_MalformedUrls)
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({10, 10000})
    ->Args({10, 100000})
    ->Unit(benchmark::kMillisecond);

} // namespace

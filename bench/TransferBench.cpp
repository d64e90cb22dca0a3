// GetData of the file group descriptor of 10,000 virtual files beside
// filling the same block directly: what the data object adds to the bare
// copy of names, sizes and times (the names made valid and their extension
// fixed on the way).
#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "mainwindow/transfer/DataObject.h"

#include <benchmark/benchmark.h>

#include <shlobj.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;

// A medium handed out, released with its owner as the caller of GetData
// releases it.
class CMediumOwner
{
public:
    CMediumOwner() = default;
    ~CMediumOwner() { ::ReleaseStgMedium(&medium); }
    CMediumOwner(const CMediumOwner&) = delete;
    CMediumOwner& operator=(const CMediumOwner&) = delete;
    STGMEDIUM medium = {};
};

std::wstring ItemName(int i)
{
    // Every seventh name holds characters a file name may not.
    std::wstring name = (i % 7 == 0 ? L"scan:" : L"picture ") + std::to_wstring(i);
    return name;
}

CComPtr<CDataObject> MakeObject()
{
    CDataObject* raw = nullptr;
    CDataObject::Create(&raw);
    CComPtr<CDataObject> object;
    object.Attach(raw);
    for (int i = 0; i < kItems; ++i) {
        auto item = std::make_unique<CItemDescriptor>();
        const std::wstring name = ItemName(i);
        item->name = name.c_str();
        item->extension = L"jpg";
        item->uri = L"archive://bench/";
        item->uri += name.c_str();
        item->flags = i % 2 == 0 ? CItemDescriptor::kFlagNamedByFormat : 0;
        item->fileSize = 1000 + i;
        item->modifiedTime = 132000000000000000ull + static_cast<uint64_t>(i);
        object->GetItemList()->Add(std::move(item));
    }
    object->SetupFormats(true);
    return object;
}

void BM_GetFileGroupDescriptor(benchmark::State& state)
{
    CComPtr<CDataObject> object = MakeObject();
    FORMATETC request = {static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(CFSTR_FILEDESCRIPTORW)), nullptr,
                         DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    for (auto _ : state) {
        CMediumOwner owner;
        if (FAILED(object->GetData(&request, &owner.medium))) {
            state.SkipWithError("GetData failed");
            break;
        }
        benchmark::DoNotOptimize(owner.medium.hGlobal);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_GetFileGroupDescriptor)->Unit(benchmark::kMillisecond);

// The floor: the same block filled from ready names, nothing checked.
void BM_FillDescriptorBlockDirectly(benchmark::State& state)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < kItems; ++i)
        names.push_back(ItemName(i) + L".jpg");
    for (auto _ : state) {
        const SIZE_T size = sizeof(UINT) + sizeof(FILEDESCRIPTORW) * (kItems + 1);
        CMediumOwner owner;
        owner.medium.tymed = TYMED_HGLOBAL;
        owner.medium.hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size);
        HGLOBAL block = owner.medium.hGlobal;
        auto* group = static_cast<FILEGROUPDESCRIPTORW*>(::GlobalLock(block));
        group->cItems = kItems;
        for (int i = 0; i < kItems; ++i) {
            FILEDESCRIPTORW& entry = group->fgd[i];
            entry.dwFlags = FD_FILESIZE | FD_WRITESTIME | FD_CREATETIME;
            entry.nFileSizeLow = static_cast<DWORD>(1000 + i);
            const uint64_t time = 132000000000000000ull + static_cast<uint64_t>(i);
            entry.ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(time);
            entry.ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(time >> 32);
            entry.ftCreationTime = entry.ftLastWriteTime;
            wcsncpy(entry.cFileName, names[static_cast<size_t>(i)].c_str(), MAX_PATH - 1);
        }
        ::GlobalUnlock(block);
        benchmark::DoNotOptimize(block);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_FillDescriptorBlockDirectly)->Unit(benchmark::kMillisecond);

} // namespace

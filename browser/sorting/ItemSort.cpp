#include "base/core/Platform.h"

#include "browser/sorting/ItemSort.h"

#include "base/system/Random.h"
#include "base/text/Compare.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/metadata/Attribute.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// One item with its key read once: the keys come from the source, the
// decoded image or the metadata through virtual calls, which a comparison
// per pair would repeat n log n times.
struct SortEntry
{
    CImageItem* item = nullptr;
    bool folder = false;
    // The key's presence (a time, a width, an attribute).
    bool has = false;
    int64_t number = 0;
    uint64_t unsignedNumber = 0;
    const wchar_t* text = L"";
    // The natural-order name, also the fall-back of kind 8.
    const wchar_t* name = L"";
    IAttribute* attribute = nullptr;
};

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

SortEntry MakeEntry(CImageItem* item, int kind, int attributeId)
{
    SortEntry entry;
    entry.item = item;
    entry.folder = item->IsFolder();
    IImageSource* source = item->GetSource();
    entry.name = OrEmpty(GetItemDisplayName(source));
    switch (kind) {
    case kSortFileSize:
        entry.number = GetItemFileSize(item);
        break;
    case kSortExtension:
        entry.text = source != nullptr ? OrEmpty(source->GetExtension()) : L"";
        break;
    case kSortUri:
        entry.text = source != nullptr ? OrEmpty(source->GetUri()) : L"";
        break;
    case kSortModifiedTime:
    case kSortCreationTime: {
        uint64_t time = 0;
        entry.has =
            kind == kSortModifiedTime ? GetItemModifiedTime(item, time) : GetItemCreationTime(item, time);
        entry.unsignedNumber = time;
        break;
    }
    case kSortPixelCount:
        // 64 bits: a 50000 x 50000 picture overflows 32.
        entry.unsignedNumber = GetItemPixelCount(item);
        break;
    case kSortAttribute:
        if (attributeId == kAttributeWidth || attributeId == kAttributeHeight) {
            int value = 0;
            entry.has =
                attributeId == kAttributeWidth ? item->GetImageWidth(value) : item->GetImageHeight(value);
            entry.number = value;
        } else {
            IAttributes* attributes = item->GetAttributes();
            entry.attribute = attributes != nullptr ? attributes->Find(attributeId) : nullptr;
            entry.has = entry.attribute != nullptr;
        }
        break;
    default:
        break;
    }
    return entry;
}

template <typename T> bool LessOf(T a, T b)
{
    return a < b;
}

// The key's "a before b" in ascending order, the folder rule aside.
bool KeyLess(const SortEntry& a, const SortEntry& b, int kind, int attributeId,
             const CNaturalOrderTable& names)
{
    switch (kind) {
    case kSortName:
        return names.Compare(a.name, b.name) < 0;
    case kSortFileSize:
        return LessOf(a.number, b.number);
    case kSortExtension:
    case kSortUri:
        return ::lstrcmpW(a.text, b.text) < 0;
    case kSortModifiedTime:
    case kSortCreationTime:
    case kSortPixelCount:
        if (kind != kSortPixelCount && a.has != b.has)
            return !a.has;
        if (kind != kSortPixelCount && !a.has)
            return false;
        return LessOf(a.unsignedNumber, b.unsignedNumber);
    case kSortAttribute:
        if (a.has && b.has) {
            if (attributeId == kAttributeWidth || attributeId == kAttributeHeight)
                return LessOf(a.number, b.number);
            return a.attribute->Compare(b.attribute) < 0;
        }
        if (!a.has && !b.has)
            return names.Compare(a.name, b.name) < 0;
        return !a.has;
    default:
        return false;
    }
}

struct SortPredicate
{
    int kind;
    int attributeId;
    bool ascending;
    bool folderFirst;
    const CNaturalOrderTable& names;

    bool operator()(const SortEntry& a, const SortEntry& b) const
    {
        if (folderFirst && a.folder != b.folder)
            return a.folder;
        // Descending swaps the roles of the two items, so an item without a
        // key goes last and a falling-back pair runs by name backwards.
        return ascending ? KeyLess(a, b, kind, attributeId, names) : KeyLess(b, a, kind, attributeId, names);
    }
};

// Bottom-up merge sort of positions into the entries between two buffers
// (positions are small to move; the entries stay put). Each step takes the
// next position from one of two runs whose bounds come from the indices
// alone, so the predicate's answers choose only the order, never how far a
// run is read. Taking from the right run only when it is strictly less keeps
// equal entries in their order.
void MergeSort(const std::vector<SortEntry>& entries, std::vector<uint32_t>& order,
               std::vector<uint32_t>& scratch, const SortPredicate& less)
{
    const size_t count = order.size();
    std::vector<uint32_t>* from = &order;
    std::vector<uint32_t>* to = &scratch;
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            const size_t middle = std::min(left + width, count);
            const size_t right = std::min(left + 2 * width, count);
            size_t i = left;
            size_t j = middle;
            size_t k = left;
            while (i < middle && j < right)
                (*to)[k++] = less(entries[(*from)[j]], entries[(*from)[i]]) ? (*from)[j++] : (*from)[i++];
            while (i < middle)
                (*to)[k++] = (*from)[i++];
            while (j < right)
                (*to)[k++] = (*from)[j++];
        }
        std::swap(from, to);
    }
    if (from != &order)
        order.swap(*from);
}

} // namespace

bool SortImageItems(std::vector<CImageItem*>& items, int kind, int attribute, bool ascending,
                    bool folderFirst)
{
    if (kind < kSortName || kind > kSortCreationTime || items.size() < 2)
        return true;
    std::vector<SortEntry> entries;
    std::vector<uint32_t> order;
    std::vector<uint32_t> scratch;
    try {
        entries.reserve(items.size());
        order.resize(items.size());
        scratch.resize(items.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    for (CImageItem* item : items)
        entries.push_back(MakeEntry(item, kind, attribute));
    // Names decide kind 2 and the fall-back of kind 8; their character order
    // is looked up once per distinct character instead of per comparison.
    // Without the table's memory the comparisons ask the shell as usual.
    CNaturalOrderTable names;
    if (kind == kSortName || kind == kSortAttribute) {
        std::vector<const wchar_t*> texts;
        for (const SortEntry& entry : entries)
            texts.push_back(entry.name);
        names.Build(texts);
    }
    MergeSort(entries, order, scratch, SortPredicate{kind, attribute, ascending, folderFirst, names});
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = entries[order[i]].item;
    return true;
}

void ShuffleImageItems(std::vector<CImageItem*>& items, CRandom& random)
{
    if (items.size() < 2)
        return;
    const int64_t last = static_cast<int64_t>(items.size()) - 1;
    for (int64_t i = 0; i <= last; ++i) {
        const double r = random.NextDouble();
        int64_t j = i + static_cast<int64_t>(r * static_cast<double>(last - i + 1));
        // r can be exactly 1.
        if (j > last)
            j = last;
        if (j != i)
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

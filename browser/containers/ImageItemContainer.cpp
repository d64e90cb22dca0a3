#include "base/core/Platform.h"

#include "browser/containers/ImageItemContainer.h"

#include "appcore/settings/AppContext.h"
#include "base/system/Random.h"
#include "browser/items/ImageItem.h"
#include "browser/sorting/ItemSort.h"

#include <algorithm>

CImageItemContainer::~CImageItemContainer() = default;

bool CImageItemContainer::Subscribe(CImageItemContainerObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageItemContainer::Unsubscribe(CImageItemContainerObserver* observer)
{
    return RemoveObserver(observer);
}

CImageItemContainerObserver* CImageItemContainer::Observer() const
{
    // Registered only through Subscribe, so the marker is this interface's.
    return static_cast<CImageItemContainerObserver*>(GetObserver());
}

bool CImageItemContainer::Add(CImageItem* item)
{
    if (!m_items.Add(item))
        return false;
    if (CImageItemContainerObserver* observer = Observer())
        observer->OnItemAdded(GetCount() - 1);
    return true;
}

bool CImageItemContainer::InsertAt(int position, CImageItem* item)
{
    if (!m_items.InsertAt(position, item))
        return false;
    if (CImageItemContainerObserver* observer = Observer())
        observer->OnItemInserted(position);
    return true;
}

void CImageItemContainer::Clear()
{
    m_items.DeleteAll();
    if (CImageItemContainerObserver* observer = Observer())
        observer->OnCleared();
}

bool CImageItemContainer::RemoveAt(int position)
{
    return m_items.DeleteAt(position);
}

int CImageItemContainer::Find(const CImageItem* item) const
{
    if (item == nullptr)
        return -1;
    const std::vector<CImageItem*>& items = m_items.GetItems();
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

namespace {

bool UriMatches(const CImageItem* item, const wchar_t* uri)
{
    IImageSource* source = item->GetSource();
    const wchar_t* own = source != nullptr ? source->GetUri() : nullptr;
    return own != nullptr && ::lstrcmpiW(own, uri) == 0;
}

} // namespace

int CImageItemContainer::FindByUri(const wchar_t* uri) const
{
    if (uri == nullptr || *uri == L'\0')
        return -1;
    const std::vector<CImageItem*>& items = m_items.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (UriMatches(items[i], uri))
            return static_cast<int>(i);
    }
    return -1;
}

int CImageItemContainer::FindByUriInLast(const wchar_t* uri, int n) const
{
    if (uri == nullptr || *uri == L'\0' || n <= 0)
        return -1;
    const int count = GetCount();
    const int last = std::max(count - n, 0);
    for (int i = count - 1; i >= last; --i) {
        if (UriMatches(m_items.GetAt(i), uri))
            return i;
    }
    return -1;
}

void CImageItemContainer::Sort(int kind, int attribute, bool ascending)
{
    Sort(kind, attribute, ascending, GetAppContext()->GetFolderFirstSort() != 0);
}

void CImageItemContainer::Sort(int kind, int attribute, bool ascending, bool folderFirst)
{
    if (kind == kSortRandom) {
        Shuffle();
        return;
    }
    SortImageItems(m_items.GetItems(), kind, attribute, ascending, folderFirst);
}

void CImageItemContainer::Shuffle()
{
    CRandom random;
    Shuffle(random);
}

void CImageItemContainer::Shuffle(CRandom& random)
{
    ShuffleImageItems(m_items.GetItems(), random);
}

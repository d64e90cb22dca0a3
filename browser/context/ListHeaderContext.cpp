#include "base/core/Platform.h"

#include "browser/context/ListHeaderContext.h"

#include <new>

bool CListHeaderContext::SetColumn(int id, int visible, int order, int width)
{
    CListHeaderColumnContext* column = FindById(id);
    if (column == nullptr) {
        std::unique_ptr<CListHeaderColumnContext> added(new (std::nothrow) CListHeaderColumnContext());
        if (!added)
            return false;
        added->SetId(id);
        column = added.get();
        if (!Add(std::move(added)))
            return false;
    }
    column->SetVisible(visible);
    column->SetOrder(order);
    column->SetWidth(width);
    return true;
}

bool CListHeaderContext::Add(std::unique_ptr<CListHeaderColumnContext> column)
{
    if (!column)
        return false;
    m_columns.push_back(std::move(column));
    return true;
}

int CListHeaderContext::Remove(const CListHeaderColumnContext* column)
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (column != nullptr && m_columns[i].get() == column) {
            m_columns.erase(m_columns.begin() + static_cast<ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

CListHeaderColumnContext* CListHeaderContext::FindById(int id) const
{
    for (const auto& column : m_columns) {
        if (column && column->GetId() == id)
            return column.get();
    }
    return nullptr;
}

CListHeaderColumnContext* CListHeaderContext::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

void CListHeaderContext::CopyFrom(const CListHeaderContext& other)
{
    CListHeaderColumnList copied;
    copied.reserve(other.m_columns.size());
    for (const auto& column : other.m_columns) {
        if (column)
            copied.push_back(std::make_unique<CListHeaderColumnContext>(*column));
    }
    m_columns = std::move(copied);
}

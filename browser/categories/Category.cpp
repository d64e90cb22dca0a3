#include "base/core/Platform.h"

#include "browser/categories/Category.h"

CCategory::~CCategory() = default;

bool CCategory::IsEqual(const CCategory& other) const
{
    return m_id == other.m_id && m_name == other.m_name && m_key == other.m_key && m_path == other.m_path;
}

#include "base/threads/ObserverTarget.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

CObserverTarget::~CObserverTarget()
{
    for (CWalk* walk = m_walks; walk != nullptr; walk = walk->m_outer)
        walk->m_destroyed = true;
    m_walks = nullptr;
    RemoveAll();
}

void* CObserverTarget::GetObserverData(CObserver* observer) const
{
    const int index = IndexOf(observer);
    return index >= 0 ? m_registrations[index]->GetData() : nullptr;
}

int CObserverTarget::GetObserverFlags(CObserver* observer) const
{
    const int index = IndexOf(observer);
    return index >= 0 ? m_registrations[index]->GetFlags() : 0;
}

bool CObserverTarget::AddObserver(CObserver* observer, void* data, int flags)
{
    if (observer == nullptr)
        return false;
    const int index = IndexOf(observer);
    if (index >= 0) {
        m_registrations[index]->SetData(data);
        m_registrations[index]->SetFlags(flags);
        return true;
    }
    std::unique_ptr<CObserverReg> registration(new (std::nothrow) CObserverReg(observer, data, flags));
    if (!registration)
        return false;
    try {
        m_registrations.push_back(registration.get());
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    registration.release(); // the list owns it now
    return true;
}

bool CObserverTarget::RemoveObserver(CObserver* observer)
{
    const int index = IndexOf(observer);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

int CObserverTarget::IndexOf(CObserver* observer) const
{
    if (observer == nullptr)
        return -1;
    for (size_t i = 0; i < m_registrations.size(); ++i) {
        if (m_registrations[i]->GetObserver() == observer)
            return static_cast<int>(i);
    }
    return -1;
}

void CObserverTarget::RemoveAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_registrations.size())
        return;
    if (m_walks != nullptr) {
        m_registrations[index]->SetObserver(nullptr);
        m_hasEmptied = true;
        return;
    }
    delete m_registrations[index];
    m_registrations.erase(m_registrations.begin() + index);
}

void CObserverTarget::RemoveAll()
{
    if (m_walks != nullptr) {
        for (CObserverReg* registration : m_registrations)
            registration->SetObserver(nullptr);
        m_hasEmptied = !m_registrations.empty();
        return;
    }
    for (CObserverReg* registration : m_registrations)
        delete registration;
    m_registrations.clear();
    m_hasEmptied = false;
}

CObserver* CObserverTarget::GetObserverAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_registrations.size())
        return nullptr;
    return m_registrations[index]->GetObserver();
}

void CObserverTarget::EndWalk(CWalk* walk)
{
    m_walks = walk->m_outer;
    if (m_walks == nullptr && m_hasEmptied)
        Compact();
}

void CObserverTarget::Compact()
{
    auto emptied = [](CObserverReg* registration) {
        if (registration->GetObserver() != nullptr)
            return false;
        delete registration;
        return true;
    };
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(), emptied),
                          m_registrations.end());
    m_hasEmptied = false;
}

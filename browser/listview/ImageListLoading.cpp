#include "base/core/Platform.h"

#include "browser/listview/ImageListLoading.h"

#include "browser/controller/ImageController.h"

void CControllerListLoading::SetThumbnailSize(int size)
{
    if (m_controller != nullptr)
        m_controller->SetThumbnailSize(size);
}

int CControllerListLoading::SetThumbnailAnchor(int anchor, int first, int last, bool force)
{
    if (m_controller == nullptr)
        return -1;
    m_controller->SetThumbnailAnchor(anchor, first, last, force);
    return 0;
}

int CControllerListLoading::CancelThumbnailLoading()
{
    if (m_controller == nullptr)
        return -1;
    m_controller->CancelThumbnailLoading();
    return 0;
}

void CControllerListLoading::ClearThumbnailAnchor()
{
    if (m_controller != nullptr)
        m_controller->GetPositionContext().SetAnchor(-1);
}

void CControllerListLoading::ShiftThumbnailAnchor(int position)
{
    if (m_controller == nullptr)
        return;
    CPositionContext& context = m_controller->GetPositionContext();
    if (context.GetAnchor() >= position)
        context.SetAnchor(context.GetAnchor() + 1);
}

int CControllerListLoading::LoadThumbnail(int index)
{
    return m_controller != nullptr ? m_controller->LoadThumbnail(index) : -1;
}

int CControllerListLoading::LoadThumbnailIfNeeded(int index)
{
    return m_controller != nullptr ? m_controller->LoadThumbnailIfNeeded(index) : -1;
}

bool CControllerListLoading::NeedsThumbnail(int index)
{
    return m_controller != nullptr && m_controller->NeedsThumbnail(index);
}

void CControllerListLoading::RefreshThumbnails()
{
    if (m_controller != nullptr)
        m_controller->RefreshThumbnails();
}

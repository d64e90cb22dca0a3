#include "base/core/Platform.h"

#include "base/files/RelativePath.h"

#include "base/files/Path.h"

#include <cwchar>
#include <utility>

namespace {

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

bool IsAsciiLetter(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

bool StartsWithDrive(const CString& path)
{
    return path.GetLength() >= 2 && IsAsciiLetter(path[0]) && path[1] == L':';
}

bool IsDrive(const CString& component)
{
    return component.GetLength() == 2 && StartsWithDrive(component);
}

// 'C:a.jpg' means a.jpg in the current folder of drive C, which a split into
// components would turn into the drive's root.
bool IsDriveRelative(const CString& path)
{
    return StartsWithDrive(path) && !IsSeparator(path[2]);
}

bool IsDot(const CString& component)
{
    return component == L".";
}

bool IsDotDot(const CString& component)
{
    return component == L"..";
}

// The text before each separator of folder; false for an empty component.
// Text after the last separator is not a folder name and is left out.
bool SplitComponents(const CString& folder, CStringArray& components)
{
    const wchar_t* text = folder.GetText();
    size_t start = 0;
    for (size_t i = 0; i < folder.GetLength(); ++i) {
        if (!IsSeparator(text[i]))
            continue;
        if (i == start)
            return false;
        if (!components.Add(CString(text, start, i)))
            return false;
        start = i + 1;
    }
    return true;
}

// The components with "." left out and each ".." cancelling the component
// before it, as the system resolves a full path: a ".." right after a leading
// drive stays at its root, one with nothing to cancel (in a relative path)
// is kept.
bool ResolveDots(const CStringArray& components, CStringArray& resolved)
{
    resolved.RemoveAll();
    for (int i = 0; i < components.GetSize(); ++i) {
        const CString& component = components[i];
        if (IsDot(component))
            continue;
        if (IsDotDot(component)) {
            int last = resolved.GetSize() - 1;
            if (last >= 0 && !IsDotDot(resolved[last])) {
                if (last == 0 && IsDrive(resolved[0]))
                    continue;
                resolved.RemoveAt(last);
                continue;
            }
        }
        if (!resolved.Add(component))
            return false;
    }
    return true;
}

bool AppendComponents(const CStringArray& from, int start, CStringArray& to)
{
    for (int i = start; i < from.GetSize(); ++i) {
        if (!to.Add(from[i]))
            return false;
    }
    return true;
}

void JoinComponents(const CStringArray& components, CString& text)
{
    for (int i = 0; i < components.GetSize(); ++i) {
        text += components[i];
        text.AppendChar(L'\\');
    }
}

const wchar_t* ComponentAt(const CStringArray& components, int index)
{
    return index < components.GetSize() ? components[index].GetText() : L"";
}

} // namespace

CRelativePath::CRelativePath(const wchar_t* target, const wchar_t* base) : m_base(base), m_target(target)
{
    m_valid = Compute() ? 1 : 0;
}

bool CRelativePath::Compute()
{
    return SplitBase() && SplitTarget() && ResolveRelativeTarget() && MakeRelativeComponents();
}

bool CRelativePath::SplitBase()
{
    AddTrailingSlash(m_base);
    if (m_base.IsEmpty())
        return true;
    if (IsDriveRelative(m_base))
        return false;
    CString folder;
    GetPathFolder(m_base, folder);
    CStringArray components;
    return SplitComponents(folder, components) && ResolveDots(components, m_baseComponents);
}

bool CRelativePath::SplitTarget()
{
    if (IsDriveRelative(m_target))
        return false;
    CString folder;
    GetPathFolder(m_target, folder);
    AddTrailingSlash(folder);
    if (!SplitComponents(folder, m_targetComponents))
        return false;
    GetPathFileName(m_target, m_fileName);
    if (IsDot(m_fileName)) {
        m_fileName = L"";
    } else if (IsDotDot(m_fileName)) {
        m_fileName = L"";
        if (!m_targetComponents.Add(CString(L"..")))
            return false;
    }
    if (m_targetComponents.GetSize() > 0 && IsDrive(m_targetComponents[0]))
        m_relation = Absolute;
    return true;
}

bool CRelativePath::ResolveRelativeTarget()
{
    if (m_relation == Absolute) {
        m_absoluteComponents = m_targetComponents;
        return m_absoluteComponents.GetSize() == m_targetComponents.GetSize();
    }
    // The target's own components that its ".." have not cancelled yet, and
    // how many of the base's leading components the path still keeps.
    CStringArray kept;
    int available = m_baseComponents.GetSize();
    for (int i = 0; i < m_targetComponents.GetSize(); ++i) {
        const CString& component = m_targetComponents[i];
        if (IsDot(component))
            continue;
        if (IsDotDot(component)) {
            if (kept.GetSize() > 0) {
                kept.RemoveAt(kept.GetSize() - 1);
                continue;
            }
            // A relative base may begin with ".." components; climbing out
            // of one would need another "..", not one fewer.
            if (available == 0 || IsDotDot(m_baseComponents[available - 1]))
                return false;
            --available;
            m_relation = Outside;
            continue;
        }
        if (!kept.Add(component))
            return false;
    }
    for (int i = 0; i < available; ++i) {
        if (!m_absoluteComponents.Add(m_baseComponents[i]))
            return false;
    }
    return AppendComponents(kept, 0, m_absoluteComponents);
}

bool CRelativePath::MakeRelativeComponents()
{
    if (m_targetComponents.GetSize() == 0)
        return true;
    // A relative target is written relative to the base, whether or not the
    // base names a drive: as written, it is already its own relative path.
    // Comparing it with a relative base would take both for paths of the
    // current folder, while the absolute path puts the target below the base.
    if (m_relation != Absolute)
        return AppendComponents(m_targetComponents, 0, m_relativeComponents);

    // A target naming a drive is compared in its resolved form, so that
    // 'C:\prog\..\pics' counts as outside 'C:\prog'.
    const int baseCount = m_baseComponents.GetSize();
    CStringArray resolvedTarget;
    if (!ResolveDots(m_targetComponents, resolvedTarget))
        return false;
    const CStringArray* target = &resolvedTarget;
    const int targetCount = target->GetSize();
    const int longer = baseCount > targetCount ? baseCount : targetCount;
    int differ = 0;
    while (differ < longer &&
           _wcsicmp(ComponentAt(m_baseComponents, differ), ComponentAt(*target, differ)) == 0)
        ++differ;

    if (differ == 0) {
        if (!AppendComponents(*target, 0, m_relativeComponents))
            return false;
    } else if (differ < longer) {
        for (int i = differ; i < baseCount; ++i) {
            if (!m_relativeComponents.Add(CString(L"..")))
                return false;
        }
        if (!AppendComponents(*target, differ, m_relativeComponents))
            return false;
        m_relation = differ < baseCount ? Outside : Inside;
    }
    if (m_relativeComponents.GetSize() == 0)
        m_relation = Inside;
    return true;
}

void CRelativePath::GetAbsoluteFolder(CString& folder) const
{
    CString text;
    JoinComponents(m_absoluteComponents, text);
    folder = std::move(text);
}

void CRelativePath::GetAbsolutePath(CString& path) const
{
    CString text;
    JoinComponents(m_absoluteComponents, text);
    text += m_fileName;
    path = std::move(text);
}

void CRelativePath::GetRelativeFolder(CString& folder) const
{
    CString text;
    if (m_relation != Absolute)
        JoinComponents(m_relativeComponents, text);
    folder = std::move(text);
}

void CRelativePath::GetRelativePath(CString& path) const
{
    CString text;
    JoinComponents(m_relativeComponents, text);
    text += m_fileName;
    path = std::move(text);
}

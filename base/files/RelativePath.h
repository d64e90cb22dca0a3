#pragma once

#include "base/text/String.h"
#include "base/text/StringArray.h"

// Relates a target path to a base folder, component by component: resolves a
// target written relative to the base ("." and ".." included) into an
// absolute path, and expresses a target relative to the base. All the work is
// done by the constructor; the results mean something only when IsValid().
//
// Both "\" and "/" separate components. These give an invalid result, after
// which the owner keeps the target as it was given:
//   - an empty component: a path that starts with a separator, a network or
//     "\\?\" path, or two separators in a row;
//   - a drive without a separator after it ('C:a.jpg'), which the system
//     resolves against that drive's current folder, not its root;
//   - a relative target that climbs (".." components) above everything the
//     base has.
// Inside a relative target ".." first cancels the target's own nearest
// preceding component, so 'a\..\b.jpg' is the base's 'b.jpg'; only a ".."
// with none left climbs out of the base. "." and ".." inside the base are
// resolved the same way before anything is compared.
//
// A relative target lies relative to the base whether or not the base names
// a drive, and its relative path is the target as written. With a base that
// names no drive ('y\') the absolute path is as relative as the base
// ('y\y\a.jpg' for 'y\a.jpg'): both stand for paths in the same current
// folder, where the base followed by the relative path leads to it.
//
// A target that names a drive keeps its components as written in the
// absolute path; its relative path is worked out from its resolved form.
class CRelativePath
{
public:
    enum Relation
    {
        Inside = 0,   // the target lies in or below the base
        Outside = 1,  // the target is reached through ".."
        Absolute = 2, // the target starts with a drive other than the base's
    };

    CRelativePath(const wchar_t* target, const wchar_t* base);

    bool IsValid() const noexcept { return m_valid != 0; }
    int GetRelation() const noexcept { return m_relation; }
    const CString& GetFileName() const noexcept { return m_fileName; }

    // Every absolute component followed by "\".
    void GetAbsoluteFolder(CString& folder) const;
    // GetAbsoluteFolder followed by the file name.
    void GetAbsolutePath(CString& path) const;
    // Every relative component followed by "\"; empty when the target names
    // another drive.
    void GetRelativeFolder(CString& folder) const;
    // Every relative component followed by "\", then the file name; for a
    // target on another drive that is the target itself.
    void GetRelativePath(CString& path) const;

private:
    bool Compute();
    bool SplitBase();
    bool SplitTarget();
    bool ResolveRelativeTarget();
    bool MakeRelativeComponents();

    CString m_base;
    CString m_target;
    int m_valid = 0;
    int m_relation = Inside;
    CString m_fileName;
    CStringArray m_baseComponents;
    CStringArray m_targetComponents;
    CStringArray m_absoluteComponents;
    CStringArray m_relativeComponents;
};

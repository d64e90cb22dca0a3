#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/CreatePackageOption.h"
#include "base/text/RenamingTemplate.h"
#include "base/text/String.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "operations/options/MoveOption.h"
#include "operations/options/PrintOption.h"
#include "operations/selection/ItemSelection.h"

#include <vector>

// The option records of the batch jobs. The sheets and wizards fill them,
// the frame's command copies them back and the implementers read them; each
// carries the scope of its items.

// Convert every item to one format, optionally transformed and renamed with
// a running number, into a folder (kind 0; an empty folder: beside each
// item, the original kept) or on location (kind 1: beside each item, the
// original removed once the new file stands unless keepOriginal).
class CBatchConvertOption
{
public:
    static constexpr int kToFolder = 0;
    static constexpr int kOnLocation = 1;

    CItemSelection selection;
    // The format's extension without the dot ("png", "jpg", "bmp", ...).
    CString format = L"png";
    int destinationKind = kToFolder;
    CString targetFolder;
    // On location only: the original stays beside the new file.
    bool keepOriginal = false;
    // 1-100, for the formats that take one.
    int quality = 90;
    // kConflictActionSkip, kConflictActionReplace or kConflictActionFreeName;
    // asking is not offered for a batch.
    int conflictAction = kConflictActionFreeName;
    // Names made of prefix and a running number instead of the items' own
    // titles; the number is taken when the name is made, so an item that
    // then fails still uses one up.
    bool rename = false;
    CString prefix;
    int nextIndex = 1;
    // Minimum digits of the number, zero-filled; 0 or less: none.
    int leadingZeros = 0;
    CTransformationSetting transformation;
};

// Rename by a renaming template: a name template, an extension template and
// a reference pattern whose groups the templates take from the old name.
// Serial numbers start again with every run.
class CBatchRenameOption
{
public:
    CBatchRenameOption() { SetPattern(L"*_###", 1); }

    CItemSelection selection;
    CRenamingTemplate renaming;

    // Reads a pattern of the earlier form as a template: a run of '#' is a
    // serial number of that many digits counting from start, '*' the old
    // title (everything before the extension's dot); other text is kept.
    // The extension is kept. False, the template unchanged, for an empty
    // pattern or one the template refuses ("<", ">").
    bool SetPattern(const wchar_t* pattern, int start)
    {
        if (pattern == nullptr || *pattern == L'\0')
            return false;
        CString text;
        for (const wchar_t* p = pattern; *p != L'\0';) {
            if (*p == L'<' || *p == L'>')
                return false;
            if (*p == L'#') {
                text += L"<";
                for (; *p == L'#'; ++p)
                    text.AppendChar(L'#');
                if (start != 1) {
                    CString from;
                    from.Format(L":%d", start);
                    text += from;
                }
                text += L">";
            } else if (*p == L'*') {
                text += L"<@*>";
                ++p;
            } else {
                text.AppendChar(*p++);
            }
        }
        CRenamingTemplate made;
        made.m_changeName = true;
        made.m_changeExtension = false;
        made.m_referenceOldName = false;
        if (!made.m_nameTemplate.SetPattern(text))
            return false;
        renaming = made;
        return true;
    }
};

// The size rule of the size search. Limits are pixels, 0 leaving that end
// open.
class CImageSizeSearchOption
{
public:
    static constexpr int kRuleArea = 0;
    static constexpr int kRuleWidthAndHeight = 1;
    static constexpr int kRuleWidthOrHeight = 2;

    int rule = kRuleArea;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// Find the items whose pixel size fits the rule and list their addresses in
// an image list file.
class CSearchByImageSizeOption
{
public:
    CItemSelection selection;
    CImageSizeSearchOption size;
    CString outputFile;
};

// Print the items with the page layout, each transformed first.
class CBatchPrintOption
{
public:
    CItemSelection selection;
    CPrintOption layout;
    CTransformationSetting transformation;
    CString documentName = L"Pixavon";
};

// Encipher (or decipher) the files of a folder in place, sub-folders first.
class CBatchEncryptOption
{
public:
    bool encrypt = true;
    CString folder;
    // ";"-separated extensions ("jpg", "*.png" or "JPEG (*.jpg;*.jpeg)");
    // empty: every file.
    CString types;
    bool includeSubfolders = true;
    // Count the files in a first walk, so the progress knows the total.
    bool countFirst = true;
    // In one folder, stop at the first file that is skipped: a folder is
    // taken to be all in one state.
    bool fastDecision = false;
    CString password;
    // At most 15 characters; when decrypting and not empty, only files
    // carrying it are deciphered.
    CString identifier;
};

// A package (0) or a screen saver (1): a copy of the program carrying the
// chosen images and the start-up block of the package option.
class CPackageJobOption
{
public:
    static constexpr int kOutputPackage = 0;
    static constexpr int kOutputScreenSaver = 1;
    // Item sources: the browsed items, or the files of the list page.
    static constexpr int kSourceBrowse = 0;
    static constexpr int kSourceList = 1;

    // What the start-up block carries: screen saver or not, title, style
    // and the package's permissions.
    CCreatePackageOption package;
    CItemSelection selection;
    int outputKind = kOutputPackage;
    CString outputFolder;
    // The file name without its extension (".exe", or ".scr" for a screen
    // saver).
    CString outputName = L"Package";
    // The program copied into the package; empty: this program.
    CString executablePath;
    // A theme index of the transition manager; when it names no theme the
    // copied name and profile text are used.
    int transitionIndex = -1;
    CString transitionName;
    CString transitionProfile;
    int itemSource = kSourceBrowse;
    bool noOpenLocation = false;
    std::vector<CString> listFiles;
    // Applied to every image before it is packed.
    CTransformationSetting transformation;
    // The package's icon: an ".ico" file, used only with specifyIcon.
    bool specifyIcon = false;
    CString iconFile;
    // 0 none; 1 the package asks for the password before it shows the
    // images, which stay readable in the file; 2 the images are enciphered
    // with the password.
    int protection = 0;
    CString password;
};

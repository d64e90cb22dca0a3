#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The texts of the item operations, from the language module's string table
// or the built-in English ones.
enum : UINT
{
    kTextSuccessfullySaved = 1128,
    kTextSaveFailed = 1129,
    kTextNoEncodeProvider = 1130,
    kTextCopyReport = 1138,
    kTextProperties = 1230,
    kTextSave = 1281,
    kTextSaveReport = 1282,
    kTextStoreFailed = 1284,
    kTextMove = 1295,
    kTextMoveReport = 1296,
    kTextCopy = 1297,
    kTextCopiedCount = 1300,
    kTextCopyFailed = 1301,
    kTextMoveFailed = 1302,
    kTextDeleteFailed = 1303,
    kTextDelete = 1305,
    kTextDeleteReport = 1306,
    kTextCopiedItem = 1309,
    kTextRenameRefused = 1358,
    kTextRenameNoProvider = 1359,
    kTextSavedToFolder = 1799,
    kTextReplaceQuestion = 1967,
    kTextReplaceCaption = 1968,
    kTextReplaceCancel = 1969,
    kTextReplaceYesToAll = 1970,
    kTextReplaceNoToAll = 1971,
    kTextReplaceYes = 1972,
    kTextReplaceNo = 1973,
    kTextImageSaved = 2055,
};

// Empty when neither the module nor the built-in table has the id.
CString LoadOperationText(UINT id);
// The text of id used as a printf format.
CString FormatOperationText(UINT id, ...);

#include "base/core/Platform.h"

#include "transitions/TransitionTexts.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"

const CTransitionEnumName kTransitionOrigins[8] = {
    {L"Left", 1501},    {L"Top", 1502},      {L"Right", 1503},      {L"Bottom", 1504},
    {L"TopLeft", 1505}, {L"TopRight", 1506}, {L"BottomLeft", 1507}, {L"BottomRight", 1508},
};
const CTransitionEnumName kTransitionStyles[3] = {{L"Hide", 1509}, {L"Reveal", 1510}, {L"Push", 1511}};
const CTransitionEnumName kTransitionMotions[2] = {{L"Inside", 1512}, {L"Outside", 1513}};
const CTransitionEnumName kTransitionOrientations[3] = {
    {L"Horizontal", 1514}, {L"Vertical", 1515}, {L"Both", 1516}};

namespace {

// English texts for a program or language module without the entries.
constexpr CTextEntry kEnglishTexts[] = {
    {1234, L"Name"},
    {1385, L"Fade"},
    {1386, L"Border Show"},
    {1387, L"Corner Show"},
    {1390, L"Split Show"},
    {1391, L"Cross Show"},
    {1392, L"Border Slide"},
    {1393, L"Corner Slide"},
    {1396, L"Split Slide"},
    {1397, L"Cross Slide"},
    {1398, L"Border Stretch"},
    {1399, L"Corner Stretch"},
    {1402, L"Split Stretch"},
    {1403, L"Cross Stretch"},
    {1404, L"Border Gradient"},
    {1405, L"Corner Gradient"},
    {1408, L"Split Gradient"},
    {1409, L"Cross Gradient"},
    {1410, L"None"},
    {1411, L"Random"},
    {1448, L"Settings"},
    {1449, L"Fade"},
    {1450, L"Border Show"},
    {1451, L"Border Slide"},
    {1452, L"Border Stretch"},
    {1453, L"Border Gradient"},
    {1454, L"Split Show"},
    {1455, L"Split Slide"},
    {1456, L"Split Stretch"},
    {1457, L"Split Gradient"},
    {1471, L"Duration"},
    {1472, L"Bands"},
    {1473, L"Origin"},
    {1474, L"Style"},
    {1475, L"Motion"},
    {1476, L"Orientation"},
    {1501, L"Left"},
    {1502, L"Top"},
    {1503, L"Right"},
    {1504, L"Bottom"},
    {1505, L"Top Left"},
    {1506, L"Top Right"},
    {1507, L"Bottom Left"},
    {1508, L"Bottom Right"},
    {1509, L"Hide"},
    {1510, L"Reveal"},
    {1511, L"Push"},
    {1512, L"Inside"},
    {1513, L"Outside"},
    {1514, L"Horizontal"},
    {1515, L"Vertical"},
    {1516, L"Both"},
    {1517, L"Are you sure that you want to delete the selected theme?"},
    {2140, L"Slide Horizontal"},
    {2141, L"Slide Vertical"},
    {2144, L"Slide Open"},
};

} // namespace

CString LoadTransitionText(UINT id)
{
    CString text;
    LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
    return text;
}

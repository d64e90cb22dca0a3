#include "base/core/Platform.h"

#include "window/dialogs/FontDialog.h"

namespace {

ChooseFontFunction g_chooseFont = nullptr;

} // namespace

bool ShowFontDialog(CHOOSEFONTW& choice)
{
    const ChooseFontFunction choose = g_chooseFont != nullptr ? g_chooseFont : &::ChooseFontW;
    return choose(&choice) != FALSE;
}

ChooseFontFunction SetChooseFontFunction(ChooseFontFunction function)
{
    const ChooseFontFunction previous = g_chooseFont;
    g_chooseFont = function;
    return previous;
}

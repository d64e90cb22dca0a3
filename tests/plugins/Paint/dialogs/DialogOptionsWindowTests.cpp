#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogAbout.h"
#include "plugins/Paint/dialogs/DialogLayerProperties.h"
#include "plugins/Paint/dialogs/DialogRangeOptions.h"
#include "plugins/Paint/dialogs/DialogSelectionLoadOptions.h"
#include "plugins/Paint/dialogs/DialogSliderOptions.h"

#include "image/codecs/ImagePNG.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/editor/ImageService.h"
#include "support/DialogAutoCloser.h"
#include "support/PluginLanguage.h"
#include "support/WindowText.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paint_option_dialog_tests {

std::wstring DialogText(HWND dialog, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// The dialogs' texts are checked in English.
class PaintOptionDialogs : public ::testing::Test
{
protected:
    test::CPluginLanguage m_english{0x0409};
};

// Decodes PNG data as the host would and remembers what it was asked.
class CAboutImageService : public paint::CImageService
{
public:
    bool ShowOpenDialog(HWND, CString&) override { return false; }
    bool ShowSaveDialog(HWND, CString&) override { return false; }
    bool LoadImage(const wchar_t*, CImage&) override { return false; }
    bool SaveImage(const wchar_t*, const CImage&, const wchar_t*) override { return false; }
    int DecodeImageData(IImageData* data, const wchar_t* extension, CImage& image) override
    {
        extensions.push_back(extension != nullptr ? extension : L"");
        if (fail)
            return -1;
        CImagePNG png;
        const int result = png.Decode(data, 0);
        if (result >= 0)
            image.TakeOver(png, true);
        return result;
    }

    std::vector<std::wstring> extensions;
    bool fail = false;
};

TEST_F(PaintOptionDialogs, TheAboutBoxDecodesItsPictureThroughTheHostAndShowsTheHostsVersion)
{
    CAboutImageService service;
    paint::CDialogAbout dialog(nullptr, &service);
    ASSERT_EQ(service.extensions.size(), 1u);
    EXPECT_EQ(service.extensions[0], L"png") << "the format comes from the resource's first bytes";
    ASSERT_TRUE(dialog.HasPicture());
    EXPECT_EQ(dialog.GetPictureSize().cx, 96);
    EXPECT_EQ(dialog.GetPictureSize().cy, 96);

    std::wstring version, caption;
    CDialogAutoCloser closer([&](HWND window) {
        version = DialogText(window, IDC_PAINT_ABOUT_VERSION);
        caption = test::WindowText(window);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, L"About Pixavon Paint");
    EXPECT_EQ(version, std::wstring(paint::CDialogAbout::GetHostVersion().GetText()));
    EXPECT_FALSE(version.empty()) << "the test program carries a version resource";
}

TEST_F(PaintOptionDialogs, TheAboutBoxHasNoPictureWhenDecodingFails)
{
    CAboutImageService service;
    service.fail = true;
    paint::CDialogAbout dialog(nullptr, &service);
    EXPECT_FALSE(dialog.HasPicture());
    paint::CDialogAbout none(nullptr, nullptr);
    EXPECT_FALSE(none.HasPicture());
}

TEST_F(PaintOptionDialogs, TheRangeDialogClampsWhatIsTyped)
{
    paint::CDialogRangeOptions dialog(nullptr);
    dialog.SetRange(0, 100);
    const struct
    {
        const wchar_t* text;
        int value;
    } cases[] = {{L"5", 5},  {L"100", 100}, {L"1000", 100},
                 {L"-3", 0}, {L"abc", 0},   {L" 7 ", 7},
                 {L"", 0},   {L"12abc", 0}, {L"99999999999999999999", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(dialog.ParseValue(c.text), c.value) << static_cast<const void*>(c.text);

    paint::CDialogRangeOptions shifted(nullptr);
    shifted.SetRange(10, 5);
    EXPECT_EQ(shifted.GetMinimum(), 5) << "a reversed range is put right";
    EXPECT_EQ(shifted.ParseValue(L"0"), 5);
}

TEST_F(PaintOptionDialogs, TheRangeDialogShowsItsTextsAndReturnsTheClampedValue)
{
    const struct
    {
        const wchar_t* typed;
        int value;
    } cases[] = {{L"42", 42}, {L"100000", 100}};
    for (const auto& c : cases) {
        paint::CDialogRangeOptions dialog(nullptr);
        dialog.SetTitle(CString(L"Inflate Options"));
        dialog.SetLabel(CString(L"Radius:"));
        dialog.SetRange(0, 100);
        dialog.SetValue(5);
        std::wstring caption, label, shown;
        LRESULT range = 0;
        CDialogAutoCloser closer([&](HWND window) {
            caption = test::WindowText(window);
            label = DialogText(window, IDC_PAINT_OPTIONS_LABEL);
            shown = DialogText(window, IDC_PAINT_RANGE_VALUE);
            int low = -1, high = -1;
            SendDlgItemMessageW(window, IDC_PAINT_RANGE_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                reinterpret_cast<LPARAM>(&high));
            range = MAKELONG(low, high);
            SetDlgItemTextW(window, IDC_PAINT_RANGE_VALUE, c.typed);
            CDialogAutoCloser::Press(window, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(caption, L"Inflate Options");
        EXPECT_EQ(label, L"Radius:");
        EXPECT_EQ(shown, L"5");
        EXPECT_EQ(range, MAKELONG(0, 100));
        EXPECT_EQ(dialog.GetValue(), c.value);
    }
}

TEST_F(PaintOptionDialogs, TheSliderDialogShowsItsRangeAndFollowsTheThumb)
{
    paint::CDialogSliderOptions dialog(nullptr);
    dialog.SetTitle(CString(L"Threshold Options"));
    dialog.SetLabel(CString(L"Threshold"));
    dialog.SetRange(0, 255);
    dialog.SetValue(128);
    std::wstring left, right, centre, moved, label;
    CDialogAutoCloser closer([&](HWND window) {
        left = DialogText(window, IDC_PAINT_SLIDER_LEFT);
        right = DialogText(window, IDC_PAINT_SLIDER_RIGHT);
        centre = DialogText(window, IDC_PAINT_SLIDER_VALUE);
        label = DialogText(window, IDC_PAINT_OPTIONS_LABEL);
        HWND bar = GetDlgItem(window, IDC_PAINT_SLIDER);
        SendMessageW(bar, TBM_SETPOS, TRUE, 200);
        SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 200), reinterpret_cast<LPARAM>(bar));
        moved = DialogText(window, IDC_PAINT_SLIDER_VALUE);
        CDialogAutoCloser::Press(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(left, L"0");
    EXPECT_EQ(right, L"255");
    EXPECT_EQ(centre, L"128");
    EXPECT_EQ(label, L"Threshold");
    EXPECT_EQ(moved, L"200");
    EXPECT_EQ(dialog.GetValue(), 200);
}

TEST_F(PaintOptionDialogs, CancellingAnOptionDialogKeepsItsValue)
{
    paint::CDialogSliderOptions slider(nullptr);
    slider.SetValue(30);
    paint::CDialogRangeOptions range(nullptr);
    range.SetValue(7);
    CDialogAutoCloser closer(
        [&](HWND window) {
            SetDlgItemTextW(window, IDC_PAINT_RANGE_VALUE, L"50");
            CDialogAutoCloser::Press(window, IDCANCEL);
        },
        true);
    EXPECT_EQ(slider.DoModal(), IDCANCEL);
    EXPECT_EQ(range.DoModal(), IDCANCEL);
    EXPECT_EQ(slider.GetValue(), 30);
    EXPECT_EQ(range.GetValue(), 7);
}

TEST_F(PaintOptionDialogs, TheLayerPropertiesEditTheNameAndTheOpacity)
{
    paint::CDialogLayerProperties dialog(nullptr);
    dialog.SetName(CString(L"Layer 3"));
    dialog.SetOpacity(200);
    std::wstring name, value, left, right, moved;
    LRESULT limit = 0, position = 0;
    CDialogAutoCloser closer([&](HWND window) {
        name = DialogText(window, IDC_PAINT_LAYER_NAME);
        value = DialogText(window, IDC_PAINT_LAYER_OPACITY_VALUE);
        left = DialogText(window, IDC_PAINT_SLIDER_LEFT);
        right = DialogText(window, IDC_PAINT_SLIDER_RIGHT);
        limit = SendDlgItemMessageW(window, IDC_PAINT_LAYER_NAME, EM_GETLIMITTEXT, 0, 0);
        HWND bar = GetDlgItem(window, IDC_PAINT_LAYER_OPACITY);
        position = SendMessageW(bar, TBM_GETPOS, 0, 0);
        SendMessageW(bar, TBM_SETPOS, TRUE, 64);
        SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 64), reinterpret_cast<LPARAM>(bar));
        moved = DialogText(window, IDC_PAINT_LAYER_OPACITY_VALUE);
        SetDlgItemTextW(window, IDC_PAINT_LAYER_NAME, L"Sky");
        CDialogAutoCloser::Press(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(name, L"Layer 3");
    EXPECT_EQ(value, L"200");
    EXPECT_EQ(position, 200);
    EXPECT_EQ(left, L"0");
    EXPECT_EQ(right, L"255");
    EXPECT_EQ(limit, 31);
    EXPECT_EQ(moved, L"64");
    EXPECT_EQ(std::wstring(dialog.GetName().GetText()), L"Sky");
    EXPECT_EQ(dialog.GetOpacity(), 64);
}

TEST_F(PaintOptionDialogs, TheSelectionLoadOptionsListTheChannelsInTheirOrder)
{
    paint::CDialogSelectionLoadOptions dialog(nullptr);
    dialog.SetChannel(2);
    dialog.SetOperation(1);
    std::vector<std::wstring> channels;
    LRESULT startChannel = -1;
    bool addChecked = false;
    CDialogAutoCloser closer([&](HWND window) {
        HWND combo = GetDlgItem(window, IDC_PAINT_LOAD_CHANNEL);
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            channels.push_back(text);
        }
        startChannel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        addChecked = IsDlgButtonChecked(window, IDC_PAINT_LOAD_ADD) == BST_CHECKED;
        SendMessageW(combo, CB_SETCURSEL, 7, 0);
        CDialogAutoCloser::Press(window, IDC_PAINT_LOAD_INTERSECT);
        CDialogAutoCloser::Press(window, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::vector<std::wstring> expected = {L"Alpha Channel",
                                                L"Gray and Alpha Channel",
                                                L"Red and Alpha Channel",
                                                L"Green and Alpha Channel",
                                                L"Blue and Alpha Channel",
                                                L"Gray Channel",
                                                L"Red Channel",
                                                L"Green Channel",
                                                L"Blue Channel"};
    EXPECT_EQ(channels, expected);
    EXPECT_EQ(startChannel, 2);
    EXPECT_TRUE(addChecked);
    EXPECT_EQ(dialog.GetChannel(), 7);
    EXPECT_EQ(dialog.GetOperation(), 3);
}

TEST_F(PaintOptionDialogs, TheInflateAndDeflateTitlesExistInEveryLanguage)
{
    const struct
    {
        LANGID language;
        const wchar_t* inflate;
        const wchar_t* deflate;
    } cases[] = {{0x0409, L"Inflate Options", L"Deflate Options"},
                 {0x0804, L"\u81a8\u80c0\u9009\u9879", L"\u6536\u7f29\u9009\u9879"},
                 {0x0404, L"\u64f4\u5f35\u9078\u9805", L"\u6536\u7e2e\u9078\u9805"}};
    for (const auto& c : cases) {
        kit::GetApplication()->SetLanguage(c.language);
        CString text;
        ASSERT_TRUE(kit::GetApplication()->LoadString(IDS_PAINT_INFLATE_TITLE, text)) << c.language;
        EXPECT_EQ(std::wstring(text.GetText()), c.inflate) << c.language;
        ASSERT_TRUE(kit::GetApplication()->LoadString(IDS_PAINT_DEFLATE_TITLE, text)) << c.language;
        EXPECT_EQ(std::wstring(text.GetText()), c.deflate) << c.language;
    }
}

} // namespace paint_option_dialog_tests

#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "services/processors/DecorationSupport.h"
#include "services/processors/ProcessorAddImage.h"
#include "services/processors/ProcessorBorder.h"
#include "services/processors/ProcessorColorize.h"
#include "services/processors/DialogItems.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorServiceAddImage.h"
#include "services/processors/ProcessorServiceAddText.h"
#include "services/processors/ProcessorServiceBorder.h"
#include "services/processors/ProcessorServiceColorize.h"
#include "services/processors/ProcessorServiceUnsharpMask.h"
#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/ProcessorAddText.h"
#include "services/processors/dialogs/DialogAddImage.h"
#include "services/processors/dialogs/DialogAddText.h"
#include "services/processors/dialogs/DialogBackgroundColor.h"
#include "services/processors/dialogs/DialogBackgroundStrip.h"
#include "services/processors/dialogs/DialogBorder.h"
#include "services/processors/dialogs/DialogColorize.h"
#include "services/processors/dialogs/DialogShadow.h"
#include "services/processors/dialogs/DialogSplitChannel.h"
#include "services/processors/dialogs/DialogUnsharpMask.h"
#include "support/DialogAutoCloser.h"
#include "support/PatternImages.h"
#include "support/PumpMessages.h"
#include "window/dialogs/FileDialog.h"
#include "window/dialogs/FontDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

using processor_dialogs::ItemText;
using processor_dialogs::kPumpRounds;
using processor_dialogs::SliderPosition;
using processor_frames::MakeContainer;
using processor_frames::NewService;
using processor_frames::SamePixels;

int Selection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// The slider moved as a user moves it: the position, then the notification.
void MoveSlider(HWND dialog, int sliderId, int position)
{
    SendDlgItemMessageW(dialog, sliderId, TBM_SETPOS, TRUE, position);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, sliderId)));
}

// A list's item chosen as a user chooses it.
void Choose(HWND dialog, int id, int index)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Text typed into an edit box over what it held: its change notice reaches
// the dialog (a multi-line edit sends none for text set from outside).
void Type(HWND dialog, int id, const wchar_t* text)
{
    SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(dialog, id, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// The Ctrl key held down for the object's life, as a user holds it.
class CControlKeyDown
{
public:
    CControlKeyDown()
    {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_CONTROL;
        EXPECT_EQ(SendInput(1, &key, sizeof(INPUT)), 1u);
        EXPECT_TRUE(test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) < 0; }, kPumpRounds));
    }
    ~CControlKeyDown()
    {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_CONTROL;
        key.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &key, sizeof(INPUT));
        test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) >= 0; }, kPumpRounds);
    }
};

// Waits until the preview shows a picture of that size, after the render
// a change started.
bool WaitForPreview(CDialogPreviewable& dialog, int width, int height)
{
    return test::PumpMessagesUntil(
        [&] {
            const CImage* shown = dialog.GetPreview().GetImage();
            return shown != nullptr && shown->IsValid() && shown->GetWidth() == width &&
                   shown->GetHeight() == height;
        },
        kPumpRounds);
}

// A left click posted to the preview window over the image pixel (x, y from
// the top), as the mouse gives it.
void ClickPreview(CDialogPreviewable& dialog, int x, int y)
{
    POINT point{x, y};
    dialog.GetPreview().ImageToClient(point);
    HWND view = dialog.GetPreview().GetHandle();
    PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    test::PumpMessagesUntil([] { return false; }, 2);
}

class DecorationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
    }
};

// ---- the recording seams of the system's dialogs ----

// Answers the open dialog in the system's place and keeps what it was asked.
class COpenFileAnswer
{
public:
    explicit COpenFileAnswer(std::wstring chosen) : m_chosen(std::move(chosen))
    {
        s_current = this;
        m_previous = CFileDialog::SetGetOpenFileNameFunction(&Answer);
    }
    ~COpenFileAnswer()
    {
        CFileDialog::SetGetOpenFileNameFunction(m_previous);
        s_current = nullptr;
    }

    int asked = 0;
    // The filter's entries, the double-null list split at its nulls.
    std::vector<std::wstring> filter;
    std::wstring offeredName;
    HWND owner = nullptr;

private:
    static BOOL WINAPI Answer(OPENFILENAMEW* record)
    {
        COpenFileAnswer* self = s_current;
        ++self->asked;
        self->owner = record->hwndOwner;
        self->filter.clear();
        for (const wchar_t* part = record->lpstrFilter; part != nullptr && *part != L'\0';
             part += wcslen(part) + 1)
            self->filter.push_back(part);
        self->offeredName = record->lpstrFile != nullptr ? record->lpstrFile : L"";
        if (self->m_chosen.empty() || self->m_chosen.size() + 2 > record->nMaxFile)
            return FALSE;
        wcscpy_s(record->lpstrFile, record->nMaxFile, self->m_chosen.c_str());
        record->lpstrFile[self->m_chosen.size() + 1] = L'\0';
        return TRUE;
    }

    static inline COpenFileAnswer* s_current = nullptr;
    std::wstring m_chosen;
    CFileDialog::GetOpenFileNameFunction m_previous = nullptr;
};

// Answers the font dialog in the system's place: a cancel when face is
// empty, else that face, height and colour.
class CFontAnswer
{
public:
    CFontAnswer(const wchar_t* face, LONG height, COLORREF color)
        : m_face(face), m_height(height), m_color(color)
    {
        s_current = this;
        m_previous = SetChooseFontFunction(&Answer);
    }
    ~CFontAnswer()
    {
        SetChooseFontFunction(m_previous);
        s_current = nullptr;
    }

    int asked = 0;
    DWORD flags = 0;
    COLORREF offeredColor = 0;
    std::wstring offeredFace;
    HWND owner = nullptr;

private:
    static BOOL WINAPI Answer(CHOOSEFONTW* choice)
    {
        CFontAnswer* self = s_current;
        ++self->asked;
        self->flags = choice->Flags;
        self->offeredColor = choice->rgbColors;
        self->owner = choice->hwndOwner;
        self->offeredFace = choice->lpLogFont != nullptr ? choice->lpLogFont->lfFaceName : L"";
        if (self->m_face.empty())
            return FALSE;
        wcscpy_s(choice->lpLogFont->lfFaceName, self->m_face.c_str());
        choice->lpLogFont->lfHeight = self->m_height;
        choice->rgbColors = self->m_color;
        return TRUE;
    }

    static inline CFontAnswer* s_current = nullptr;
    std::wstring m_face;
    LONG m_height;
    COLORREF m_color;
    ChooseFontFunction m_previous = nullptr;
};

// ---- Add Image ----

class AddImageDialogTest : public DecorationDialogTest
{
protected:
    void SetUp() override
    {
        DecorationDialogTest::SetUp();
        m_path = m_manager.Folder() / L"overlay.png";
        decoration::WriteOverlayPng(m_path, m_overlay);
        m_processor = m_manager.FindProcessor(L"Add Image");
        ASSERT_NE(m_processor, nullptr);
        ASSERT_TRUE(pattern_images::MakePattern(m_picture, 300, 240, 24));
    }

    CProcessorServiceAddImage* Service(const CKnownPtr<IProcessorService>& service)
    {
        return static_cast<CProcessorServiceAddImage*>(service.Get());
    }

    decoration::CManagerFixture m_manager;
    CString m_path;
    CImage m_overlay;
    CImage m_picture;
    IProcessor* m_processor = nullptr;
};

TEST_F(AddImageDialogTest, BrowsingTypingAndSlidingReachTheServiceOnOk)
{
    CKnownPtr<IProcessorService> service = NewService(*m_processor);
    CKnownPtr<CImageDataMemory> data = MakeContainer({&m_picture});
    COpenFileAnswer open(m_path.GetText());
    bool stayed = false;
    CDialogAutoCloser closer([&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, CDialogAddImage::kPathId), L"");
        EXPECT_EQ(Selection(dialog, kVerticalAlignId), 1);
        EXPECT_EQ(Selection(dialog, kHorizontalAlignId), 1);
        EXPECT_EQ(ItemText(dialog, kVerticalAlignId), L"Centered");
        EXPECT_EQ(ItemText(dialog, kMarginLeftId), L"0");
        EXPECT_EQ(SliderPosition(dialog, CDialogAddImage::kOpacitySliderId), 255);
        EXPECT_EQ(ItemText(dialog, 1231), L"0");
        EXPECT_EQ(ItemText(dialog, CDialogAddImage::kOpacityTextId), L"255");
        EXPECT_EQ(ItemText(dialog, 1232), L"255");

        CDialogAutoCloser::Press(dialog, CDialogAddImage::kBrowseId);
        EXPECT_EQ(open.asked, 1);
        EXPECT_EQ(open.owner, dialog);
        // The Basic service's own filters first, "All Files" last.
        ASSERT_GE(open.filter.size(), 4u);
        EXPECT_EQ(open.filter[open.filter.size() - 2], L"All Files(*.*)");
        EXPECT_EQ(open.filter.back(), L"*.*");
        bool png = false;
        for (const std::wstring& part : open.filter)
            png = png || part.find(L"*.png") != std::wstring::npos;
        EXPECT_TRUE(png);
        EXPECT_EQ(ItemText(dialog, CDialogAddImage::kPathId), std::wstring(m_path.GetText()));

        Choose(dialog, kVerticalAlignId, 2);
        Choose(dialog, kHorizontalAlignId, 0);
        Type(dialog, kMarginLeftId, L"12");
        Type(dialog, kMarginBottomId, L"7");
        MoveSlider(dialog, CDialogAddImage::kOpacitySliderId, 200);
        EXPECT_EQ(ItemText(dialog, CDialogAddImage::kOpacityTextId), L"200");
        // OK with a list left without a selection keeps the dialog open.
        SendDlgItemMessageW(dialog, kHorizontalAlignId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        CDialogAutoCloser::Press(dialog, IDOK);
        stayed = IsWindowVisible(dialog) != FALSE;
        SendDlgItemMessageW(dialog, kHorizontalAlignId, CB_SETCURSEL, 0, 0);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 1);
    EXPECT_TRUE(closer.Ran());
    EXPECT_TRUE(stayed);
    const CAddImageOption& option = Service(service)->GetOption();
    EXPECT_EQ(std::wstring(option.GetFileName().GetText()), std::wstring(m_path.GetText()));
    EXPECT_EQ(option.GetVerticalAlign(), 2);
    EXPECT_EQ(option.GetHorizontalAlign(), 0);
    EXPECT_EQ(option.GetOffsets()->left, 12);
    EXPECT_EQ(option.GetOffsets()->bottom, 7);
    EXPECT_EQ(option.GetOpacity(), 200);

    // The confirmed options are those the effect then uses.
    CImage image(m_picture, true, true);
    ASSERT_EQ(Service(service)->Apply(&image), 1);
    CImage expected(m_picture, true, true);
    ASSERT_TRUE(expected.BlendImage(m_overlay, 12, 240 - 7 - decoration::kOverlayHeight, 200));
    EXPECT_TRUE(SamePixels(image, expected));
}

TEST_F(AddImageDialogTest, ACancelledBrowseOrDialogChangesNothing)
{
    CKnownPtr<IProcessorService> service = NewService(*m_processor);
    CAddImageOption start;
    start.SetFileName(m_path);
    Service(service)->SetOption(start);
    COpenFileAnswer open(L"");
    CDialogAutoCloser closer([&](HWND dialog) {
        CDialogAutoCloser::Press(dialog, CDialogAddImage::kBrowseId);
        EXPECT_EQ(open.asked, 1);
        // The current file's name is offered.
        EXPECT_EQ(open.offeredName, L"overlay.png");
        EXPECT_EQ(ItemText(dialog, CDialogAddImage::kPathId), std::wstring(m_path.GetText()));
        Type(dialog, kMarginTopId, L"99");
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 0);
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(Service(service)->GetOption().GetOffsets()->top, 0);
}

TEST_F(AddImageDialogTest, ClicksOnThePreviewPlaceTheOverlayByThirds)
{
    CKnownPtr<IProcessorService> service = NewService(*m_processor);
    CDialogAddImage dialog(nullptr, Service(service));
    CAddImageOption option;
    option.SetFileName(m_path);
    dialog.SetEffectOption(option);
    CImage source(m_picture, true, true);
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_TRUE(WaitForPreview(dialog, 300, 240));

    // A click in the bottom right third measures from those edges; the
    // overlay's corner then sits where the margins put it.
    ClickPreview(dialog, 250, 200);
    ASSERT_TRUE(
        test::PumpMessagesUntil([&] { return Selection(window, kHorizontalAlignId) == 2; }, kPumpRounds));
    EXPECT_EQ(Selection(window, kVerticalAlignId), 2);
    const RECT clicked = *dialog.GetEffectOption().GetOffsets();
    EXPECT_EQ(ItemText(window, kMarginRightId), std::to_wstring(clicked.right));
    EXPECT_EQ(ItemText(window, kMarginLeftId), L"0");
    EXPECT_NEAR(clicked.right, 50, 2);
    EXPECT_NEAR(clicked.bottom, 40, 2);

    struct Case
    {
        POINT point;
        int horizontal;
        int vertical;
        RECT margins;
    };
    for (const Case& c : {Case{{10, 20}, 0, 0, {10, 20, 0, 0}}, Case{{150, 150}, 1, 1, {0, 0, 0, 0}},
                          Case{{299, 0}, 2, 0, {0, 0, 1, 0}}}) {
        SCOPED_TRACE(c.point.x);
        dialog.OnPreviewClick(RECT{0, 0, 300, 300}, c.point);
        EXPECT_EQ(Selection(window, kHorizontalAlignId), c.horizontal);
        EXPECT_EQ(Selection(window, kVerticalAlignId), c.vertical);
        const RECT& margins = *dialog.GetEffectOption().GetOffsets();
        EXPECT_EQ(margins.left, c.margins.left);
        EXPECT_EQ(margins.top, c.margins.top);
        EXPECT_EQ(margins.right, c.margins.right);
        EXPECT_EQ(margins.bottom, c.margins.bottom);
        EXPECT_EQ(ItemText(window, kMarginLeftId), std::to_wstring(c.margins.left));
        EXPECT_EQ(ItemText(window, kMarginTopId), std::to_wstring(c.margins.top));
    }
    DestroyWindow(window);
}

TEST_F(AddImageDialogTest, APathThatCannotBeReadPreviewsThePictureUnchanged)
{
    CKnownPtr<IProcessorService> service = NewService(*m_processor);
    CDialogAddImage dialog(nullptr, Service(service));
    CImage small;
    ASSERT_TRUE(pattern_images::MakePattern(small, 120, 90, 24));
    CImage source(small, true, true);
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    Type(window, CDialogAddImage::kPathId, m_path);
    ASSERT_TRUE(WaitForPreview(dialog, 120, 90));
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !SamePixels(*dialog.GetPreview().GetImage(), small); },
                                        kPumpRounds));

    const std::wstring missing = std::wstring(m_manager.Folder().Path().GetText()) + L"missing.png";
    Type(window, CDialogAddImage::kPathId, missing.c_str());
    EXPECT_EQ(std::wstring(dialog.GetEffectOption().GetFileName().GetText()), missing);
    ASSERT_TRUE(test::PumpMessagesUntil(
        [&] {
            const CImage* shown = dialog.GetPreview().GetImage();
            return shown->IsValid() && SamePixels(*shown, small);
        },
        kPumpRounds));
    EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId),
              L"Click to locate the positions; Double click to zoom; Drag to move.");
    DestroyWindow(window);
}

// ---- Add Text ----

// The background colour answered in place of a person.
template <class TDialog> class CAnswered : public TDialog
{
public:
    CAnswered() : TDialog(nullptr) {}

    bool ChooseColorValue(uint32_t& color) override
    {
        ++asked;
        offered = color;
        if (!confirm)
            return false;
        color = answer;
        return true;
    }

    int asked = 0;
    uint32_t offered = 0;
    bool confirm = true;
    uint32_t answer = 0x8000FF00u;
};

// Counts the renders the dialog asks for.
class CCountingAddText final : public CAnswered<CDialogAddText>
{
public:
    void UpdatePreview() override
    {
        ++updates;
        CDialogAddText::UpdatePreview();
    }

    int updates = 0;
};

TEST_F(DecorationDialogTest, AddTextKeepsAnglesModuloATurnAndRendersOnlyWithText)
{
    CCountingAddText dialog;
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(dialog.updates, 1) << "filling the text asks for a preview";
    EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId), L"Previewing...");
    EXPECT_EQ(Selection(window, CDialogAddText::kTextAlignId), 1);
    EXPECT_EQ(ItemText(window, CDialogAddText::kTextAngleId), L"0");

    Type(window, kMarginLeftId, L"25");
    EXPECT_EQ(dialog.GetEffectOption().GetOffsets()->left, 25);
    EXPECT_EQ(dialog.updates, 1) << "no text, no render";

    struct Case
    {
        const wchar_t* typed;
        int angle;
    };
    for (const Case& c : {Case{L"400", 40}, Case{L"360", 0}, Case{L"359", 359}, Case{L"", 0}}) {
        SCOPED_TRACE(c.typed);
        Type(window, CDialogAddText::kTextAngleId, c.typed);
        Type(window, CDialogAddText::kCharAngleId, c.typed);
        EXPECT_EQ(dialog.GetEffectOption().GetTextAngle(), c.angle);
        EXPECT_EQ(dialog.GetEffectOption().GetCharAngle(), c.angle);
    }
    EXPECT_EQ(dialog.updates, 1);

    Type(window, CDialogAddText::kTextId, L"Two\r\nlines");
    EXPECT_EQ(std::wstring(dialog.GetEffectOption().GetText().GetText()), L"Two\r\nlines");
    const int withText = dialog.updates;
    Type(window, CDialogAddText::kTextAngleId, L"45");
    EXPECT_EQ(dialog.updates, withText + 1);
    Choose(window, CDialogAddText::kTextAlignId, 2);
    EXPECT_EQ(dialog.GetEffectOption().GetTextAlign(), 2);
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, AddTextTakesFontAndColoursFromTheirDialogsAndCancelsChangeNothing)
{
    CAnswered<CDialogAddText> dialog;
    CAddTextOption option;
    option.SetText(L"Font");
    option.SetTextColor(0xFF102030u);
    dialog.SetEffectOption(option);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    const std::wstring face = option.GetFont().lfFaceName;
    {
        CFontAnswer cancel(L"", 0, 0);
        CDialogAutoCloser::Press(window, CDialogAddText::kFontId);
        EXPECT_EQ(cancel.asked, 1);
        EXPECT_EQ(cancel.owner, window);
        EXPECT_EQ(cancel.offeredFace, face);
        EXPECT_EQ(cancel.offeredColor, RGB(0x10, 0x20, 0x30)) << "red and blue change places";
        EXPECT_EQ(cancel.flags & (CF_TTONLY | CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT),
                  static_cast<DWORD>(CF_TTONLY | CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT));
        EXPECT_EQ(std::wstring(dialog.GetEffectOption().GetFont().lfFaceName), face);
        EXPECT_EQ(dialog.GetEffectOption().GetTextColor(), 0xFF102030u);
    }
    {
        CFontAnswer choose(L"Pixavon Serif", -31, RGB(0xC0, 0x40, 0x08));
        CDialogAutoCloser::Press(window, CDialogAddText::kFontId);
        EXPECT_EQ(std::wstring(dialog.GetEffectOption().GetFont().lfFaceName), L"Pixavon Serif");
        EXPECT_EQ(dialog.GetEffectOption().GetFont().lfHeight, -31);
        EXPECT_EQ(dialog.GetEffectOption().GetTextColor(), 0xFFC04008u);
    }
    dialog.confirm = false;
    CDialogAutoCloser::Press(window, CDialogAddText::kColorId);
    EXPECT_EQ(dialog.offered, 0x00FFFFFFu);
    EXPECT_EQ(dialog.GetEffectOption().GetBackgroundColor(), 0x00FFFFFFu);
    dialog.confirm = true;
    CDialogAutoCloser::Press(window, CDialogAddText::kColorId);
    EXPECT_EQ(dialog.GetEffectOption().GetBackgroundColor(), 0x8000FF00u);
    EXPECT_EQ(dialog.GetSwatch().GetColor(), 0x8000FF00u);
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, AddTextOkStaysOpenWhileAListHasNoSelection)
{
    CProcessorAddText processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    bool stayed = false;
    CDialogAutoCloser closer([&](HWND dialog) {
        Type(dialog, CDialogAddText::kTextId, L"Kept");
        Type(dialog, CDialogAddText::kTextAngleId, L"370");
        SendDlgItemMessageW(dialog, kVerticalAlignId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        CDialogAutoCloser::Press(dialog, IDOK);
        stayed = IsWindow(dialog) && IsWindowVisible(dialog);
        SendDlgItemMessageW(dialog, kVerticalAlignId, CB_SETCURSEL, 0, 0);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 1);
    EXPECT_TRUE(stayed);
    const CAddTextOption& option = static_cast<CProcessorServiceAddText*>(service.Get())->GetOption();
    EXPECT_EQ(std::wstring(option.GetText().GetText()), L"Kept");
    EXPECT_EQ(option.GetTextAngle(), 10);
    EXPECT_EQ(option.GetVerticalAlign(), 0);
}

// ---- Background Color, Background Strip, Shadow: colours from the preview ----

// 6 x 4: opaque blue but for a transparent pixel at (1, 1) and an opaque
// red one at (4, 2), from the top.
void MakePickPicture(CImage& image)
{
    ASSERT_TRUE(image.Create(6, 4, 32));
    ASSERT_TRUE(image.FillRect(0, 0, 6, 4, 0xFF0000FFu));
    image.SetPixelColor(1, 4 - 1 - 1, 0x00123456u, true);
    image.SetPixelColor(4, 4 - 1 - 2, 0xFFFF0000u, true);
}

TEST_F(DecorationDialogTest, ACtrlClickPicksTheSourcePixelsColourAndAPlainClickDoesNothing)
{
    CImage picture;
    MakePickPicture(picture);
    CDialogBackgroundColor color(nullptr);
    CDialogBackgroundStrip strip(nullptr);
    CDialogShadow shadow(nullptr);
    struct Case
    {
        const char* name;
        CDialogPreviewable* dialog;
        CImagePreviewObserver* observer;
        std::function<uint32_t()> stored;
        std::function<uint32_t()> shown;
    };
    const Case cases[] = {
        {"background color", &color, &color, [&] { return color.GetEffectOption().GetColor(); },
         [&] { return color.GetSwatch().GetColor(); }},
        {"background strip", &strip, &strip, [&] { return strip.GetEffectOption().GetBackgroundColor(); },
         [&] { return strip.GetSwatch().GetColor(); }},
        {"shadow", &shadow, &shadow, [&] { return shadow.GetEffectOption().GetBackgroundColor(); },
         [&] { return shadow.GetSwatch().GetColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage source(picture, true, true);
        c.dialog->SetImage(&source);
        ASSERT_TRUE(c.dialog->Create());
        ASSERT_TRUE(WaitForPreview(*c.dialog, 6, 4));
        c.observer->OnPreviewClick(RECT{0, 0, 6, 4}, POINT{4, 2});
        EXPECT_EQ(c.stored(), 0xFFFFFFFFu) << "no Ctrl, no pick";
        {
            CControlKeyDown control;
            c.observer->OnPreviewClick(RECT{0, 0, 6, 4}, POINT{4, 2});
            EXPECT_EQ(c.stored(), 0xFFFF0000u);
            EXPECT_EQ(c.shown(), 0xFFFF0000u);
            c.observer->OnPreviewClick(RECT{0, 0, 6, 4}, POINT{1, 1});
            EXPECT_EQ(c.stored(), 0x00123456u) << "a transparent pixel gives alpha 0";
            c.observer->OnPreviewClick(RECT{0, 0, 6, 4}, POINT{6, 1});
            c.observer->OnPreviewClick(RECT{0, 0, 6, 4}, POINT{-1, 0});
            EXPECT_EQ(c.stored(), 0x00123456u) << "clicks outside are ignored";
            // Posted through the view as the mouse gives it.
            ClickPreview(*c.dialog, 4, 2);
            EXPECT_TRUE(test::PumpMessagesUntil([&] { return c.stored() == 0xFFFF0000u; }, kPumpRounds));
        }
        DestroyWindow(c.dialog->GetHandle());
    }
}

TEST_F(DecorationDialogTest, TheSwatchOpensTheProgramsColourDialogOwnedByTheOptionsDialog)
{
    CDialogBackgroundColor dialog(nullptr);
    CBackgroundColorOption option;
    option.SetColor(0x80102030u);
    dialog.SetEffectOption(option);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    // Hidden, so the closer finds the colour dialog and nothing else.
    ASSERT_FALSE(IsWindowVisible(window));
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        std::wstring title;
        HWND owner = nullptr;
        CDialogAutoCloser closer([&](HWND colour) {
            wchar_t text[64] = {};
            GetWindowTextW(colour, text, 64);
            title = text;
            owner = GetWindow(colour, GW_OWNER);
            CDialogAutoCloser::Press(colour, button);
        });
        CDialogAutoCloser::Press(window, CDialogBackgroundColor::kColorId);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(title, L"Choose Color");
        EXPECT_EQ(owner, window);
        EXPECT_EQ(dialog.GetEffectOption().GetColor(), 0x80102030u);
        EXPECT_EQ(dialog.GetSwatch().GetColor(), 0x80102030u);
    }
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, BackgroundStripDisablesItsSwatchWhileAutoPickIsOn)
{
    CAnswered<CDialogBackgroundStrip> dialog;
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    HWND swatch = GetDlgItem(window, CDialogBackgroundStrip::kColorId);
    EXPECT_EQ(IsDlgButtonChecked(window, CDialogBackgroundStrip::kAutoPickId), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(swatch));
    EXPECT_EQ(SliderPosition(window, CDialogBackgroundStrip::kToleranceSliderId), 30);
    EXPECT_EQ(ItemText(window, CDialogBackgroundStrip::kToleranceTextId), L"0.30");
    EXPECT_EQ(ItemText(window, 1746), L"0.00");
    EXPECT_EQ(ItemText(window, 1748), L"1.00");

    CDialogAutoCloser::Press(window, CDialogBackgroundStrip::kAutoPickId);
    EXPECT_EQ(dialog.GetEffectOption().GetAutoPick(), 0);
    EXPECT_TRUE(IsWindowEnabled(swatch));
    CDialogAutoCloser::Press(window, CDialogBackgroundStrip::kColorId);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.GetEffectOption().GetBackgroundColor(), 0x8000FF00u);
    CDialogAutoCloser::Press(window, CDialogBackgroundStrip::kReverseId);
    EXPECT_EQ(dialog.GetEffectOption().GetReverseAlphaBlending(), 0);
    MoveSlider(window, CDialogBackgroundStrip::kToleranceSliderId, 45);
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetTolerance(), 0.45f);
    EXPECT_EQ(ItemText(window, CDialogBackgroundStrip::kToleranceTextId), L"0.45");
    CDialogAutoCloser::Press(window, CDialogBackgroundStrip::kAutoPickId);
    EXPECT_FALSE(IsWindowEnabled(swatch));
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 450);
    EXPECT_EQ(info.ptMinTrackSize.y, 450);
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, ShadowReadsSignedOffsetsAndItsSlidersAndTwoSwatches)
{
    CAnswered<CDialogShadow> dialog;
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(ItemText(window, CDialogShadow::kOffsetXId), L"2");
    EXPECT_EQ(SliderPosition(window, CDialogShadow::kDiffusionSliderId), 3);
    EXPECT_EQ(ItemText(window, CDialogShadow::kDiffusionTextId), L"3");
    EXPECT_EQ(dialog.GetShadowSwatch().GetColor(), 0x80000000u);

    struct Case
    {
        const wchar_t* x;
        const wchar_t* y;
        int offsetX;
        int offsetY;
    };
    for (const Case& c : {Case{L"-3", L"7", -3, 7}, Case{L"+4", L"-12", 4, -12}, Case{L"ab", L"", 0, 0}}) {
        SCOPED_TRACE(c.offsetX);
        Type(window, CDialogShadow::kOffsetXId, c.x);
        Type(window, CDialogShadow::kOffsetYId, c.y);
        EXPECT_EQ(dialog.GetEffectOption().GetOffsetX(), c.offsetX);
        EXPECT_EQ(dialog.GetEffectOption().GetOffsetY(), c.offsetY);
    }
    MoveSlider(window, CDialogShadow::kDiffusionSliderId, 11);
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetDiffusion(), 11.0f);
    EXPECT_EQ(ItemText(window, CDialogShadow::kDiffusionTextId), L"11");
    CDialogAutoCloser::Press(window, CDialogShadow::kShadowColorId);
    EXPECT_EQ(dialog.offered, 0x80000000u);
    EXPECT_EQ(dialog.GetEffectOption().GetShadowColor(), 0x8000FF00u);
    EXPECT_EQ(dialog.GetEffectOption().GetBackgroundColor(), 0xFFFFFFFFu);
    CDialogAutoCloser::Press(window, CDialogShadow::kShadowOnlyId);
    EXPECT_EQ(dialog.GetEffectOption().GetShadowOnly(), 1);
    DestroyWindow(window);
}

// ---- Border ----

TEST_F(DecorationDialogTest, BorderMarginsTakeASignAndThePreviewShowsTheNewSize)
{
    CAnswered<CDialogBorder> dialog;
    CImage source;
    ASSERT_TRUE(pattern_images::MakePattern(source, 40, 30, 24));
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_TRUE(WaitForPreview(dialog, 40, 30));
    EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId),
              L"Negative value crop in border and positive value expand out.");

    Type(window, kMarginLeftId, L"-5");
    Type(window, kMarginBottomId, L"8");
    EXPECT_EQ(dialog.GetEffectOption().GetMargins().left, -5);
    EXPECT_EQ(dialog.GetEffectOption().GetMargins().bottom, 8);
    EXPECT_TRUE(WaitForPreview(dialog, 35, 38));
    Type(window, kMarginLeftId, L"xy");
    EXPECT_EQ(dialog.GetEffectOption().GetMargins().left, 0);

    // A size the image library refuses previews the picture as it was.
    Type(window, kMarginRightId, L"99999");
    Type(window, kMarginTopId, L"99999");
    EXPECT_TRUE(WaitForPreview(dialog, 40, 30));

    CDialogAutoCloser::Press(window, CDialogBorder::kColorId);
    EXPECT_EQ(dialog.GetEffectOption().GetColor(), 0x8000FF00u);
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, BorderOkReadsTheMarginsOnceMore)
{
    CProcessorBorder processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CDialogAutoCloser closer([&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, kMarginTopId), L"0");
        Type(dialog, kMarginTopId, L"-12");
        Type(dialog, kMarginRightId, L"6");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 1);
    const RECT& margins = static_cast<CProcessorServiceBorder*>(service.Get())->GetOption().GetMargins();
    EXPECT_EQ(margins.top, -12);
    EXPECT_EQ(margins.right, 6);
}

// ---- Colorize, Split Channel, Unsharp Mask ----

TEST_F(DecorationDialogTest, ColorizeTitlesAndSlidersFollowTheMode)
{
    struct Case
    {
        int kind;
        const wchar_t* caption;
        const wchar_t* first;
        const wchar_t* third;
    };
    for (const Case& c :
         {Case{CProcessorColorize::kHueSaturation, L"Hue Saturation Lightness", L"&Hue", L"&Lightness"},
          Case{CProcessorColorize::kRedGreenBlue, L"Red Green Blue", L"&Red", L"&Blue"}}) {
        SCOPED_TRACE(c.kind);
        CProcessorColorize processor(nullptr, c.kind);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CColorizeOption start = static_cast<CProcessorServiceColorize*>(service.Get())->GetOption();
        start.SetValue(1, -100);
        static_cast<CProcessorServiceColorize*>(service.Get())->SetOption(start);
        CDialogAutoCloser closer([&](HWND dialog) {
            wchar_t caption[64] = {};
            GetWindowTextW(dialog, caption, 64);
            EXPECT_STREQ(caption, c.caption);
            EXPECT_EQ(ItemText(dialog, CDialogColorize::kCaptionIds[0]), c.first);
            EXPECT_EQ(ItemText(dialog, CDialogColorize::kCaptionIds[2]), c.third);
            EXPECT_EQ(SendDlgItemMessageW(dialog, CDialogColorize::kSliderIds[1], TBM_GETRANGEMAX, 0, 0),
                      510);
            EXPECT_EQ(SliderPosition(dialog, CDialogColorize::kSliderIds[1]), 155);
            EXPECT_EQ(ItemText(dialog, CDialogColorize::kValueTextIds[1]), L"-100");
            EXPECT_EQ(ItemText(dialog, 1481), L"-255");
            EXPECT_EQ(ItemText(dialog, 1478), L"255");
            MoveSlider(dialog, CDialogColorize::kSliderIds[0], 510);
            MoveSlider(dialog, CDialogColorize::kSliderIds[2], 0);
            EXPECT_EQ(ItemText(dialog, CDialogColorize::kValueTextIds[0]), L"255");
            CDialogAutoCloser::Press(dialog, IDOK);
        });
        EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 1);
        const CColorizeOption& option = static_cast<CProcessorServiceColorize*>(service.Get())->GetOption();
        EXPECT_EQ(option.GetValue(0), 255);
        EXPECT_EQ(option.GetValue(1), -100);
        EXPECT_EQ(option.GetValue(2), -255);
        EXPECT_EQ(option.GetMode(), c.kind);
    }
}

TEST_F(DecorationDialogTest, SplitChannelListsRedFirstAndKeepsAnUnknownChannelUntilAChoice)
{
    CDialogSplitChannel dialog(nullptr);
    CSplitChannelOption option;
    option.SetChannel(7);
    option.m_premultiply = 0;
    dialog.SetEffectOption(option);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(SendDlgItemMessageW(window, CDialogSplitChannel::kChannelListId, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ItemText(window, CDialogSplitChannel::kChannelListId), L"Red");
    EXPECT_EQ(dialog.GetEffectOption().GetChannel(), 7);
    EXPECT_EQ(IsDlgButtonChecked(window, CDialogSplitChannel::kToGrayId), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, CDialogSplitChannel::kPremultiplyId), BST_UNCHECKED);
    struct Case
    {
        int item;
        int channel;
    };
    for (const Case& c : {Case{2, 0}, Case{3, 3}, Case{1, 1}, Case{0, 2}}) {
        Choose(window, CDialogSplitChannel::kChannelListId, c.item);
        EXPECT_EQ(dialog.GetEffectOption().GetChannel(), c.channel) << c.item;
    }
    CDialogAutoCloser::Press(window, CDialogSplitChannel::kToGrayId);
    CDialogAutoCloser::Press(window, CDialogSplitChannel::kPremultiplyId);
    EXPECT_EQ(dialog.GetEffectOption().GetToGray(), 0);
    EXPECT_EQ(dialog.GetEffectOption().m_premultiply, 1);
    DestroyWindow(window);
}

TEST_F(DecorationDialogTest, UnsharpMaskSlidersCountTenthsFromOneAndKeepUntouchedValues)
{
    CProcessorUnsharpMask processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CUnsharpMaskOption start;
    start.SetRadius(2.5f);
    start.SetAmount(0.29f);
    start.SetThreshold(17);
    static_cast<CProcessorServiceUnsharpMask*>(service.Get())->SetOption(start);
    CDialogAutoCloser closer([&](HWND dialog) {
        EXPECT_EQ(SliderPosition(dialog, CDialogUnsharpMask::kRadiusSliderId), 24);
        EXPECT_EQ(ItemText(dialog, CDialogUnsharpMask::kRadiusTextId), L"2.5");
        EXPECT_EQ(ItemText(dialog, CDialogUnsharpMask::kAmountTextId), L"0.29");
        EXPECT_EQ(ItemText(dialog, CDialogUnsharpMask::kThresholdTextId), L"17");
        EXPECT_EQ(ItemText(dialog, 1738), L"0.1");
        EXPECT_EQ(ItemText(dialog, 1740), L"20.0");
        MoveSlider(dialog, CDialogUnsharpMask::kThresholdSliderId, 40);
        EXPECT_EQ(ItemText(dialog, CDialogUnsharpMask::kThresholdTextId), L"40");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 1);
    const CUnsharpMaskOption& option = static_cast<CProcessorServiceUnsharpMask*>(service.Get())->GetOption();
    EXPECT_FLOAT_EQ(option.GetRadius(), 2.5f);
    EXPECT_FLOAT_EQ(option.GetAmount(), 0.29f) << "a slider left alone keeps its value";
    EXPECT_EQ(option.GetThreshold(), 40);

    CDialogUnsharpMask dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    MoveSlider(dialog.GetHandle(), CDialogUnsharpMask::kRadiusSliderId, 0);
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetRadius(), 0.1f);
    EXPECT_EQ(ItemText(dialog.GetHandle(), CDialogUnsharpMask::kRadiusTextId), L"0.1");
    DestroyWindow(dialog.GetHandle());
}

} // namespace

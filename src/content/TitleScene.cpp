// The title scene (build index 0): the menu over the meadow, the character select
// with the egg counts and the outfit row, the options screen with its popup, and
// the clear stamps.
#include <array>
#include <string>

#include "content/Content.h"
#include "content/Kit.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/base/Format.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "title/EquippedPortrait.h"
#include "title/TitleCharaSelectUI.h"
#include "title/TitleElements.h"
#include "title/TitleManager.h"
#include "title/TitleNotice.h"
#include "title/TitleOptionUI.h"
#include "title/TitleStampUI.h"
#include "title/TitleUI.h"

namespace Tovarin::Nestfall::Content {
namespace {

using Engine::Color;
using Engine::Context;
using Engine::GameObject;
using Engine::Json;
using Engine::Transform;
using Engine::Vector2;

// A lighter brown than kInk, for secondary lettering.
constexpr Color kSoftInk{0.45f, 0.3f, 0.2f, 1.0f};
// Used as the anchor, this makes a position an offset from the middle of the parent, with y
// upwards. On the full screen x runs from -960 to 960 and y from -540 to 540.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kScreen{1920, 1080};

// The outfits of the row, in the order and with the numbers the game scene uses.
constexpr std::array<const char*, 4> kOutfitNames = {"Apron Dress", "Sailor Suit", "Garden Overall",
                                                     "Starry Cape"};

// A rectangle without a picture, which lets a set of children be placed and switched on or off
// together. At the default place and size, children keep the same coordinates as on the full
// screen.
Transform* Group(Context& ctx, std::string name, Transform* parent, Vector2 pos = {},
                 Vector2 size = kScreen) {
    return &UiRect(ctx, std::move(name), parent, kCentre, pos, size).GetTransform();
}

// UiText anchored at the parent's centre; it returns the text so that callers can keep it or
// change its alignment.
Engine::Text* Caption(Context& ctx, std::string name, Transform* parent, Vector2 pos, Vector2 size,
                      std::string_view text, float fontSize, Color color = kInk) {
    return UiText(ctx, std::move(name), parent, kCentre, pos, size, text, fontSize, color);
}

// Builds the pictures and buttons under `root` and hands them to `ui` through its fields. Nothing
// here is a child of the object that carries `ui`.
void BuildMenu(Context& ctx, Transform* root, TitleUI& ui) {
    // A sibling of the Buttons group on the same row, not a child of it, so that either can be
    // shown while the other is hidden.
    Engine::Image* loadingBack =
        UiImage(ctx, "TitleLoading", root, kCentre, {0, -410}, {396, 132}, "sprites/title/MenuButton.png");
    Caption(ctx, "Text", &loadingBack->GetTransform(), {0, 0}, {500, 90}, "Loading...", 46);
    ui.TitleLoadingObject = &loadingBack->GetGameObject();

    Transform* buttons = Group(ctx, "Buttons", root);
    ui.Buttons = &buttons->GetGameObject();
    struct Entry {
        const char* Name;
        const char* Label;
        void (TitleUI::*Handler)();
    };
    // Cursor order: start, options, quit, gallery, credits.
    const std::array<Entry, 5> entries = {{{"BtnStart", "START", &TitleUI::OnClickBtnStart},
                                           {"BtnOption", "OPTIONS", &TitleUI::OnClickBtnOption},
                                           {"BtnQuit", "QUIT", &TitleUI::OnClickBtnQuit},
                                           {"BtnOmake", "GALLERY", &TitleUI::OnClickOmake},
                                           {"BtnCredit", "CREDITS", &TitleUI::OnClickCredit}}};
    // ButtonList is filled in the order of `entries`, so reordering the table moves the buttons on
    // screen and changes their index in the list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MenuButtonDef def;
        // Centres lie at -720, -360, 0, 360 and 720; buttons 330 wide leave gaps of 30.
        def.Position = {-720.0f + 360.0f * static_cast<float>(i), -410};
        def.Size = {330, 120};
        def.Label = entries[i].Label;
        Engine::Button* button = MenuButton(ctx, entries[i].Name, buttons, def);
        TitleUI* owner = &ui;
        // Copied out because `entries` is gone once this function returns, while the listener
        // lives on. The lambda holds just the component's address and this member pointer.
        const auto handler = entries[i].Handler;
        button->OnClick.AddListener(ui, [owner, handler] { (owner->*handler)(); });
        ui.ButtonList.push_back(button);
    }

    // An empty path gives a plain rectangle, here in a cream tint with alpha 0. A fade has to
    // switch the object on as well as raise its alpha.
    ui.FadeImage = UiImage(ctx, "FadeImage", root, kCentre, {0, 0}, kScreen, "", {1, 0.98f, 0.92f, 0});
    // Lets the pointer through to the buttons while the sheet covers the screen.
    ui.FadeImage->RaycastTarget = false;
    ui.FadeImage->GetGameObject().SetActive(false);
}

void BuildStamps(Context& ctx, Transform* root, TitleStampUI& stamps) {
    // The third item is the address of the field to fill, so one loop body can build both stamps.
    for (auto [name, sprite, field] :
         {std::tuple{"ClearStamp", "sprites/ui/StampClear.png", &stamps.ClearStamp},
          {"CheatStamp", "sprites/ui/StampCheat.png", &stamps.CheatStamp}}) {
        // Both stamps have the same place and size, so showing the two together would lay one over
        // the other. Both start switched off.
        Engine::Image* image = UiImage(ctx, name, root, kCentre, {-800, -110}, {240, 240}, sprite);
        image->RaycastTarget = false;
        image->GetGameObject().SetActive(false);
        *field = &image->GetGameObject();
    }
}

// Builds one cell per egg kind, an icon with a number below it, and lists the cells in `select` by
// rising kind.
void BuildEggCounts(Context& ctx, Transform* board, TitleCharaSelectUI& select) {
    Caption(ctx, "EggCaption", board, {0, 392}, {900, 44}, "EGGS YOU HAVE DROPPED", 30, kSoftInk);
    for (int k = 0; k < kEggKindCount; ++k) {
        // Cells step by 112 and are 110 wide, so neighbours do not touch: kind 0 is at -560, kind
        // 5 at 0 and kind 10 at 560. More kinds would run on to the right, as the start is not
        // worked out from kEggKindCount.
        const float x = -560.0f + 112.0f * static_cast<float>(k);
        // Icons grow with the kind, from 52 for kind 0 to 82 for kind 10, which still fits the
        // cell's width.
        const float size = 52.0f + 3.0f * static_cast<float>(k);
        Transform* cell = Group(ctx, "EggCount_" + std::to_string(k), board, {x, 310}, {110, 150});
        UiImage(ctx, "Icon", cell, kCentre, {0, 22}, {size, size},
                Engine::Format("sprites/eggs/EggIcon_{0}.png", k))
            ->RaycastTarget = false;
        auto* count = cell->GetGameObject().AddComponent<ElementEggCount>();
        // Tells the element which kind it counts; the "0" below is just the text it starts with.
        count->EggType = static_cast<EnumEgg>(k);
        count->CountText = Caption(ctx, "Count", cell, {0, -48}, {110, 40}, "0", 32);
        select.EggCountList.push_back(count);
    }
}

// Puts the button on the picture's own object and marks the selected state by a warm tint, where
// MenuButton takes a second picture for it.
Engine::Button* PictureButton(Context& ctx, std::string name, Transform* parent, Vector2 pos, Vector2 size,
                              std::string_view sprite) {
    Engine::Image* image = UiImage(ctx, std::move(name), parent, kCentre, pos, size, sprite);
    auto* button = image->GetGameObject().AddComponent<Engine::Button>();
    button->Colors.Selected = {1.0f, 0.86f, 0.55f, 1.0f};
    button->Colors.Highlighted = {1.0f, 0.95f, 0.85f, 1.0f};
    return button;
}

// Builds a card per outfit and the DONE button that leaves the row. Which glow and which of the
// two equip buttons is shown is not settled here.
void BuildOutfitRow(Context& ctx, Transform* view, TitleCharaSelectUI& select) {
    for (int i = 0; i < static_cast<int>(kOutfitNames.size()); ++i) {
        // Cards are centred at -420, -140, 140 and 420; at 240 wide they leave 40 between them.
        const float x = -420.0f + 280.0f * static_cast<float>(i);
        Engine::Image* card = UiImage(ctx, "Clothes_" + std::to_string(i), view, kCentre, {x, 40}, {240, 330},
                                      Engine::Format("sprites/title/OutfitCard_{0}.png", i));
        card->RaycastTarget = false;
        auto* clothes = card->GetGameObject().AddComponent<ElementClothes>();
        // This number also picks the card's picture and name, so names, pictures and outfit
        // numbers must keep one order.
        clothes->ClothesIndex = i;
        Caption(ctx, "Name", &card->GetTransform(), {0, -128}, {230, 40},
                kOutfitNames[static_cast<std::size_t>(i)], 26);
        // Larger than the 240 by 330 card by 20 on each side, so the glow shows as a rim around
        // it.
        Engine::Image* glow = UiImage(ctx, "Selected", &card->GetTransform(), kCentre, {0, 0}, {280, 370},
                                      "sprites/title/CardGlow.png");
        glow->RaycastTarget = false;
        clothes->Selected = &glow->GetGameObject();
        // BtnEquip and BtnEquipped share one place and size, as two looks of one control; a change
        // to one position must be made to both.
        clothes->BtnEquip = PictureButton(ctx, "BtnEquip", &card->GetTransform(), {0, -215}, {200, 66},
                                          "sprites/title/BtnEquip.png");
        clothes->BtnEquipped = PictureButton(ctx, "BtnEquipped", &card->GetTransform(), {0, -215}, {200, 66},
                                             "sprites/title/BtnEquipped.png");
        // Either button leads to OnClickEquip, so a press on an outfit already worn arrives there
        // too.
        for (Engine::Button* b : {clothes->BtnEquip, clothes->BtnEquipped}) {
            b->OnClick.AddListener(*clothes, [clothes] { clothes->OnClickEquip(); });
        }
        select.Clothes.push_back(clothes);
    }
    MenuButtonDef back;
    // Near the size of the three buttons under it (this one is the way out of the
    // row), in the room between the equip buttons and them.
    back.Position = {0, -262};
    // The fit is tight. The equip buttons end at 40 - 215 - 33 = -208 and this one spans -217 to
    // -307. On the board, 40 lower, that is -347, while the three buttons below start at -365.
    back.Size = {300, 90};
    back.Label = "DONE";
    back.FontSize = 40;
    back.Marker = false;
    select.InnerViewClothesBtnReturn = MenuButton(ctx, "BtnClothesReturn", view, back);
    TitleCharaSelectUI* owner = &select;
    select.InnerViewClothesBtnReturn->OnClick.AddListener(select, [owner] { owner->OnClickClothesReturn(); });
}

// Builds the panel with the heroine on the left and the board on the right. The board holds the
// egg counts, a frame with three pages and the row of buttons. The opening animation finds its
// targets by path, so renaming or reparenting a child can cut it off from its motion.
void BuildCharaSelect(Context& ctx, Transform* root) {
    Engine::RectTransform& panel = UiRect(ctx, "TitleCharaSelectUI", root, kCentre, {0, 0}, kScreen);
    GameObject& obj = panel.GetGameObject();
    Transform* t = &panel.GetTransform();
    auto* select = obj.AddComponent<TitleCharaSelectUI>();
    // The animator sits on the panel itself, so target paths start from the panel.
    select->Anim = obj.AddComponent<Engine::Animator>(
        Engine::Animation(ctx).LoadController("anim/title/charaselect.controller.json"));

    // Paths below are the opening animation's targets.
    UiImage(ctx, "Shade", t, kCentre, {0, 0}, kScreen, "sprites/title/CharaSelectBack.png");
    // The heroine in the equipped outfit; the opening animation slides her in.
    Transform* heroine = Group(ctx, "Heroine", t, {-660, -90}, {560, 820});
    // The pictures below lie exactly over one another and are left switched on here; the component
    // holds them in Looks.
    auto* portrait = heroine->GetGameObject().AddComponent<EquippedPortrait>();
    // Looks[k] has to be the picture of outfit k, the numbering ElementClothes uses for its
    // ClothesIndex.
    for (int k = 0; k < static_cast<int>(kOutfitNames.size()); ++k) {
        Engine::Image* look = UiImage(ctx, "Outfit_" + std::to_string(k), heroine, kCentre, {0, 0},
                                      {560, 820}, Engine::Format("sprites/title/Heroine_{0}.png", k));
        look->RaycastTarget = false;
        portrait->Looks.push_back(&look->GetGameObject());
    }
    // The board spans x from -430 to 930 and the heroine's box -940 to -380, so the two overlap by
    // 50.
    Engine::Image* boardImage =
        UiImage(ctx, "Board", t, kCentre, {250, 0}, {1360, 1000}, "sprites/ui/CharaSelectPanel.png");
    Transform* board = &boardImage->GetTransform();
    // The counts are children of the board and so move with it.
    BuildEggCounts(ctx, board, *select);

    Engine::Image* frame =
        UiImage(ctx, "InnerView", board, kCentre, {0, -40}, {1280, 560}, "sprites/title/InnerFrame.png");
    // The three pages below fill this frame at the same place and size. They are built switched
    // on, and `select` gets each one in a field to show or hide.
    select->InnerView = &frame->GetGameObject();
    Transform* inner = &frame->GetTransform();
    Transform* start = Group(ctx, "InnerView_GameStart", inner, {0, 0}, {1280, 560});
    UiImage(ctx, "Nest", start, kCentre, {-380, 0}, {420, 360}, "sprites/title/PlayPicture.png")
        ->RaycastTarget = false;
    Caption(ctx, "Heading", start, {200, 150}, {760, 70}, "Ready to play?", 56);
    Caption(ctx, "Body", start, {190, 10}, {700, 200},
            "Drop eggs into the nest. Two eggs\nof a kind merge into a bigger one.\nKeep the pile below the "
            "dotted line!",
            32, kSoftInk);
    Caption(ctx, "Hint", start, {200, -170}, {760, 50}, "Press PLAY to start", 30, {0.85f, 0.35f, 0.3f, 1});
    select->InnerViewGameStart = &start->GetGameObject();

    Transform* clothes = Group(ctx, "InnerView_Clothes", inner, {0, 0}, {1280, 560});
    BuildOutfitRow(ctx, clothes, *select);
    select->InnerViewClothes = &clothes->GetGameObject();

    Transform* back = Group(ctx, "InnerView_Return", inner, {0, 0}, {1280, 560});
    Caption(ctx, "Heading", back, {0, 60}, {900, 70}, "Back to the title?", 56);
    Caption(ctx, "Hint", back, {0, -40}, {900, 50}, "Press BACK to leave", 30, {0.85f, 0.35f, 0.3f, 1});
    select->InnerViewReturn = &back->GetGameObject();

    // Placed on the board, not in the inner frame, so the buttons stay when a page or the whole
    // frame is hidden.
    Transform* buttons = Group(ctx, "Buttons", board, {0, -420}, {1360, 140});
    select->Buttons = &buttons->GetGameObject();
    struct Entry {
        const char* Name;
        const char* Label;
        void (TitleCharaSelectUI::*Handler)();
    };
    // The same order as the pages above: play, outfits, return. ButtonList takes over this order.
    const std::array<Entry, 3> entries = {{{"BtnGameStart", "PLAY", &TitleCharaSelectUI::OnClickBtnStart},
                                           {"BtnClothes", "OUTFITS", &TitleCharaSelectUI::OnClickBtnClothes},
                                           {"BtnReturn", "BACK", &TitleCharaSelectUI::OnClickBtnReturn}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MenuButtonDef def;
        // Centres at -420, 0 and 420 leave gaps of 80 between buttons 340 wide.
        def.Position = {-420.0f + 420.0f * static_cast<float>(i), 0};
        def.Size = {340, 110};
        def.Label = entries[i].Label;
        def.Marker = false;
        Engine::Button* button = MenuButton(ctx, entries[i].Name, buttons, def);
        // Copied for the listener, which outlives the local `entries`.
        const auto handler = entries[i].Handler;
        button->OnClick.AddListener(*select, [select, handler] { (select->*handler)(); });
        select->ButtonList.push_back(button);
    }
    // The panel starts hidden, switched off after its children and links are in place.
    obj.SetActive(false);
}

// Builds one row of the options screen: caption, track and value from left to right over a
// highlight. The slider is returned, while the highlight and the value text go out through the two
// pointers, which must not be null. The caller connects the listener.
Engine::Slider* VolumeSlider(Context& ctx, Transform* parent, float y, const std::string& caption,
                             Engine::Image** highlight, Engine::Text** value) {
    *highlight = UiImage(ctx, caption + "Highlight", parent, kCentre, {0, y}, {860, 100},
                         "sprites/title/RowHighlight.png");
    // Left to right, the caption spans -390 to -170, the track -160 to 240 and the value 260 to
    // 380, inside a highlight from -430 to 430.
    Caption(ctx, caption + "Caption", parent, {-280, y}, {220, 60}, caption, 38)->Alignment =
        Engine::TextAlign::MiddleLeft;
    Engine::Image* track =
        UiImage(ctx, caption + "Slider", parent, kCentre, {40, y}, {400, 34}, "sprites/ui/SliderTrack.png");
    auto* slider = track->GetGameObject().AddComponent<Engine::Slider>();
    Transform* fillArea = Group(ctx, "Fill Area", &track->GetTransform(), {0, 0}, {400, 34});
    // The fill has no size of its own; its rectangle is handed to the slider, which needs it to
    // show the value.
    Engine::Image* fill = UiImage(ctx, "Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, "sprites/ui/SliderFill.png");
    fill->RaycastTarget = false;
    slider->SetFillRect(&fill->GetRectTransform());
    Transform* handleArea = Group(ctx, "Handle Area", &track->GetTransform(), {0, 0}, {400, 34});
    Engine::Image* handle =
        UiImage(ctx, "Handle", handleArea, {0, 0.5f}, {0, 0}, {60, 60}, "sprites/ui/SliderHandle.png");
    slider->SetHandleRect(&handle->GetRectTransform());
    // The handle is the slider's target graphic, although the slider itself sits on the track's
    // object.
    slider->SetTargetGraphic(handle);
    // The label is written from the slider whenever the screen opens.
    *value = Caption(ctx, caption + "Value", parent, {320, y}, {120, 60}, "", 38);
    return slider;
}

// Builds the one yes/no popup that the options screen uses for its questions. Its text starts
// empty, so it has to be set before the popup is shown.
void BuildConfirm(Context& ctx, Transform* root, TitleOptionUI& options) {
    Transform* popup = Group(ctx, "ConfirmObject", root);
    // Measured from a full-screen group, so the shade covers the whole options screen and not just
    // its window.
    UiImage(ctx, "Shade", popup, kCentre, {0, 0}, kScreen, "", {0.1f, 0.05f, 0.02f, 0.55f});
    Engine::Image* panel =
        UiImage(ctx, "Panel", popup, kCentre, {0, 0}, {900, 480}, "sprites/ui/ConfirmPanel.png");
    Transform* p = &panel->GetTransform();
    options.ConfirmContentText = Caption(ctx, "ConfirmContentText", p, {0, 60}, {780, 240}, "", 34);
    TitleOptionUI* owner = &options;
    MenuButtonDef no;
    no.Position = {-180, -150};
    no.Size = {300, 100};
    no.Label = "NO";
    no.Marker = false;
    options.ConfirmNo = MenuButton(ctx, "ConfirmNo", p, no);
    options.ConfirmNo->OnClick.AddListener(options, [owner] { owner->OnClickConfirmNo(); });
    // Copying `no` carries over size and marker setting, so a later change to them reaches both
    // buttons. Position and label must be set anew. Centres at -180 and 180 with a width of 300
    // leave 60 between the two.
    MenuButtonDef yes = no;
    yes.Position = {180, -150};
    yes.Label = "YES";
    options.ConfirmYes = MenuButton(ctx, "ConfirmYes", p, yes);
    options.ConfirmYes->OnClick.AddListener(options, [owner] { owner->OnClickConfirmYes(); });
    options.ConfirmObject = &popup->GetGameObject();
    options.ConfirmObject->SetActive(false);
}

// Builds the options window with three volume rows, three buttons, the notice and the popup.
// Questions and highlight colours may come from the title data file; the defaults here stand in
// for absent ones.
void BuildOptions(Context& ctx, Transform* root, const Json& data) {
    Engine::RectTransform& panel = UiRect(ctx, "TitleOptionUI", root, kCentre, {0, 0}, kScreen);
    Transform* t = &panel.GetTransform();
    auto* options = panel.GetGameObject().AddComponent<TitleOptionUI>();
    UiImage(ctx, "Shade", t, kCentre, {0, 0}, kScreen, "", {0.1f, 0.05f, 0.02f, 0.5f});
    Engine::Image* window =
        UiImage(ctx, "Window", t, kCentre, {0, 0}, {1000, 940}, "sprites/ui/OptionPanel.png");
    Transform* w = &window->GetTransform();
    // The default base colour has alpha 0, so a row's highlight is invisible until it gets the
    // select colour.
    options->SliderBaseColor = ColorOf(data.Get("sliderBaseColor"), {1, 1, 1, 0});
    options->SliderSelectColor = ColorOf(data.Get("sliderSelectColor"), {1.0f, 0.8f, 0.45f, 1});
    // The rows lie 110 apart and their highlights are 100 high, which leaves 10 between them. The
    // addresses passed are the fields that VolumeSlider fills.
    options->BGMSlider = VolumeSlider(ctx, w, 260, "Music", &options->BGMSliderImage, &options->BGMText);
    options->SESlider = VolumeSlider(ctx, w, 150, "Effects", &options->SESliderImage, &options->SEText);
    options->HVoiceSlider =
        VolumeSlider(ctx, w, 40, "Voice", &options->HVoiceSliderImage, &options->HVoiceText);
    // Listeners are added after the sliders are built, so nothing done while building them reaches
    // these handlers.
    options->BGMSlider->OnValueChanged.AddListener(*options,
                                                   [options](float v) { options->OnValueChangedBGM(v); });
    options->SESlider->OnValueChanged.AddListener(*options,
                                                  [options](float v) { options->OnValueChangedSE(v); });
    options->HVoiceSlider->OnValueChanged.AddListener(
        *options, [options](float v) { options->OnValueChangedHVoice(v); });
    struct Entry {
        const char* Name;
        const char* Label;
        float y;
        Engine::Button** Field;
        void (TitleOptionUI::*Handler)();
    };
    // `Field` says where to store the finished button and `Handler` what a click calls. The
    // centres step by 115 and the buttons are 102 high, leaving 13 between them.
    const std::array<Entry, 3> entries = {
        {{"BtnAllClear", "MARK THE GAME AS CLEARED", -95, &options->BtnAllClear,
          &TitleOptionUI::OnClickBtnAllClear},
         {"BtnCleanSave", "DELETE ALL DATA", -210, &options->BtnCleanSave,
          &TitleOptionUI::OnClickBtnResetData},
         {"BtnReturn", "BACK", -325, &options->BtnReturn, &TitleOptionUI::OnClickBtnReturn}}};
    for (const Entry& e : entries) {
        MenuButtonDef def;
        def.Position = {0, e.y};
        def.Size = {640, 102};
        // Both pictures are replaced together; with just one changed, a button would swap to a
        // picture of another shape when selected.
        def.Sprite = "sprites/title/MenuButtonWide.png";
        def.SelectedSprite = "sprites/title/MenuButtonWideSelected.png";
        def.Label = e.Label;
        def.FontSize = 34;  // room around the longest label
        def.Marker = false;
        *e.Field = MenuButton(ctx, e.Name, w, def);
        const auto handler = e.Handler;
        (*e.Field)->OnClick.AddListener(*options, [options, handler] { (options->*handler)(); });
    }
    // The texts are kept in `options` because the single popup has one text field,
    // ConfirmContentText, for whichever of them applies.
    options->ConfirmStringAllClear = data.GetString("confirmAllClear", "Mark the game as cleared?");
    options->ConfirmStringAlreadyAllClear =
        data.GetString("confirmAlreadyAllClear", "You have already cleared the game.");
    options->ConfirmStringResetData = data.GetString("confirmResetData", "Delete all saved data?");
    // Under the buttons: the word that the deletion was done.
    auto* notice = Group(ctx, "Notice", w, {0, -405}, {900, 44})->GetGameObject().AddComponent<TitleNotice>();
    // The label hangs from the window, not from the "Notice" group. Switching it off therefore
    // leaves the object with the TitleNotice component active.
    notice->Label = Caption(ctx, "NoticeText", w, {0, -405}, {900, 44}, "", 30, {0.85f, 0.35f, 0.3f, 1});
    notice->Label->GetGameObject().SetActive(false);
    options->Notice = notice;
    // Parented to the panel, not the window, so the popup hides along with the options screen.
    BuildConfirm(ctx, t, *options);
    panel.GetGameObject().SetActive(false);
}

}  // namespace

// Builds the scene from back to front: background pictures, then the menu, stamps, character
// select and options under one canvas, and last the manager outside it. Character select, options
// and stamps start switched off, so the menu is what shows first.
void BuildTitleScene(Context& ctx) {
    const Json& data = Data(ctx, "data/title.json");
    Engine::Canvas* canvas = SceneCanvas(ctx, {0.12f, 0.08f, 0.06f, 1});
    Transform* root = &canvas->GetTransform();
    UiImage(ctx, "Background", root, kCentre, {0, 0}, kScreen, "sprites/ui/TitleBackground.png");
    UiImage(ctx, "Heroine", root, kCentre, {660, 10}, {500, 732}, "sprites/title/TitleHeroine.png")
        ->RaycastTarget = false;
    UiImage(ctx, "Logo", root, kCentre, {-230, 250}, {1120, 368}, "sprites/ui/Logo.png")->RaycastTarget =
        false;

    // These objects just carry their components. The pictures go under `root` beside them, so
    // switching off "TitleUI" would not hide the menu.
    GameObject* uiObj = ctx.CreateGameObject("TitleUI", root);
    BuildMenu(ctx, root, *uiObj->AddComponent<TitleUI>());
    GameObject* stampObj = ctx.CreateGameObject("TitleStampUI", root);
    BuildStamps(ctx, root, *stampObj->AddComponent<TitleStampUI>());
    BuildCharaSelect(ctx, root);
    BuildOptions(ctx, root, data);
    // Measured from the lower left corner: 232, 44 there is -728, -496 from the centre. The start
    // button is centred at -720 and ends at -470, so the notice sits under it.
    SaveNoticeCorner(ctx, root, {0, 0}, {232, 44});  // below the start button

    // The controller comes last: its start-up runs as it wakes and finds the panels.
    GameObject* managerObj = ctx.CreateGameObject("TitleManager");
    auto* title = managerObj->AddComponent<TitleManager>();
    // The track's name can be replaced in the title data file; without the key it is BGM_Title.
    title->TitleBGM = data.GetString("TitleBGM", "BGM_Title");
}

}  // namespace Tovarin::Nestfall::Content

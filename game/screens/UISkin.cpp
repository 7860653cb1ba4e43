/*
 * Runs the skin shop: Start builds the pages, dots and first selection, and from then on two
 * pieces of state drive the display, the selected item and the centred page. SetSkinSelect changes
 * the first and OnCenterEnter the second, and both end in UpdateBottomButtom, which picks the bar
 * and buttons to show. Purchases take the diamonds and add the skin before they reselect it,
 * because selecting an owned skin is also what puts it in use. The preview is an object outside
 * the window, so Close and OnDestroy both see to its removal.
 */
#include "game/screens/UISkin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/localization/LocalizationSetting.h"
#include "game/play/GameManager.h"
#include "game/progress/GameData.h"
#include "game/progress/SkinManager.h"
#include "game/progress/SkinSetting.h"
#include "game/progress/TUtility.h"
#include "game/screens/ScreenHandOver.h"
#include "game/screens/ShowSkinControl.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPage.h"
#include "game/ui/CenterOnChild.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowHandlers.h"

namespace tw::game {

namespace {
constexpr std::string_view kUnlockEffect = "UnlockSkin";
constexpr float kHighlightStepSeconds = 0.01f;
/// Far from the level and the result screen's chest, so no other camera sees it.
constexpr Vector3 kPreviewStagePosition{0.0f, -1000.0f, 0.0f};
constexpr int kPreviewTextureSize = 512;

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}
void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
bool IsShown(const Component* component) { return component && component->gameObject().activeSelf(); }

// Without a SkinManager no skin counts as owned, so nothing can be put in use through selection.
bool Owns(const SkinConfig& skin) { return SkinManager::Instance && SkinManager::Instance->CheckOwnSkin(skin); }

void Feedback() { PlayButtonFeedback(); }
}  // namespace

void UISkin::Awake() {
    UIWindowBase::Awake();
    Instance = this;
    // The order matters: UpdateBottomButtom shows entry 0 for pages that sell skins and entry 1
    // for key pages.
    Root_BottomType = {Root_BottomBuy, Root_BottomKey};
    Im_Key.clear();
    if (RectTransform* keys = Root_Key.Get()) {
        // Keeps the order of the children, since Start lights the images by index. A child without
        // an Image still takes its place in the list.
        for (Transform* child : keys->transform().children())
            Im_Key.emplace_back(child->gameObject().GetComponent<Image>());
    }
}

void UISkin::OnDestroy() {
    // A newer window may already have registered itself, and its entry must survive the
    // destruction of this one.
    if (Instance == this) Instance = nullptr;
    if (ShowSkinControl* preview = m_ShowSkinControl.Get()) tw::Destroy(preview->gameObject());
}

void UISkin::Start() {
    if (const GameManager* game = GameManager::Instance; game && Im_BG) {
        const std::string& background = game->m_CurrentLevel.m_ThemeBG;
        if (!background.empty()) {
            Im_BG->SetPicture(background);
            Im_BG->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    if (RectTransform* root = Root_PlayerInfo.Get()) {
        if (PlayerInfoItem* counter = UIManager::CreatPlayerInfoItem(root->transform())) counter->Init();
    }
    SetShown(Im_TopMask.component(), false);

    const SkinSetting& setting = SkinSetting::Instance();
    const std::string inUse = GameData::GetSkinUse();
    SkinPage* pageTemplate = Obj_SkinPage.Get();
    Image* dotTemplate = Obj_PagePoint.Get();
    ScrollRect* scroll = m_ScrollRect.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (pageTemplate) pageTemplate->gameObject().SetActive(false);
    if (dotTemplate) dotTemplate->gameObject().SetActive(false);

    int shown = 0;
    int index = -1;
    for (const SkinPageConfig& config : setting.pages) {
        if (pageTemplate && content) {
            GameObject& copy = tw::Instantiate(pageTemplate->gameObject(), &content->transform());
            copy.SetActive(true);
            if (auto* page = copy.GetComponent<SkinPage>()) {
                page->Init(shown, config);
                // A page can come out of Init switched off. It then gets no list entry and no dot,
                // and the next page takes over its number, which keeps pages and dots in step.
                if (copy.activeSelf()) {
                    List_SkinPage.emplace_back(page);
                    if (dotTemplate && Root_PagePoint) {
                        GameObject& dot = tw::Instantiate(dotTemplate->gameObject(), &Root_PagePoint->transform());
                        dot.SetActive(true);
                        List_PagePoint.emplace_back(dot.GetComponent<Image>());
                    }
                    ++shown;
                }
            }
        }
        if (index == -1) {
            for (const SkinConfig& skin : config.skins)
                if (skin.Key == inUse) index = shown;
        }
    }

    // The first selection is the skin in use, on whichever page holds it. Failing that it is the
    // default skin, looked up on the first page only, and if that is absent too nothing is
    // selected.
    SkinItem* start = nullptr;
    for (const auto& page : List_SkinPage) {
        if (SkinPage* shownPage = page.Get()) start = shownPage->GetItem(inUse);
        if (start) break;
    }
    if (!start && !List_SkinPage.empty() && List_SkinPage.front())
        start = List_SkinPage.front()->GetItem(setting.DefaultSkin.Key);
    if (start) SetSkinSelect(*start);

    if (CenterOnChild* pages = m_CenterOnChild.Get()) {
        // Subscribed before Init and MoveToSelect, so a page that either of them centres is not
        // missed.
        m_CenterEntered = pages->OnCenterEnter.Subscribe([this](GameObject& page) { OnCenterEnter(page); });
        pages->Init();
        pages->MoveToSelect(index);
    }
    const int keys = GameData::GetOwnKey();
    // The images fill from the front: with 2 keys, entries 0 and 1 are shown and the rest hidden.
    for (size_t i = 0; i < Im_Key.size(); ++i) SetShown(Im_Key[i].component(), static_cast<int>(i) < keys);
}

void UISkin::SetSkinSelect(SkinItem& item) {
    // Selecting the same item again skips only the preview. The rest still runs, and the purchase
    // and video handlers rely on that to refresh an item that is already selected.
    if (m_SelectSkinItem.Get() != &item) ShowSkin(item.m_Config.Key);
    if (SkinItem* previous = m_SelectSkinItem.Get()) previous->SetIsSelect(false);
    item.SetIsSelect(true);
    m_SelectSkinItem = ComponentRef<SkinItem>(&item);

    SkinItem* used = m_UseSkinItem.Get();
    // An owned skin goes into use as soon as it is selected: the old item loses its mark, the key
    // is stored and the ball changes at once. Comparing keys avoids repeating this for the skin
    // already in use.
    if (Owns(item.m_Config) && (!used || used->m_Config.Key != item.m_Config.Key)) {
        if (used) used->SetIsUse(false);
        item.SetIsUse(true);
        m_UseSkinItem = ComponentRef<SkinItem>(&item);
        GameData::SetSkinUse(item.m_Config.Key);
        if (GameManager* game = GameManager::Instance) game->UpdateBallSkin();
    } else if (!used && item.IsUse()) {
        // Reached only for a skin that is not owned but whose item is already marked as in use; it
        // is remembered without being stored again.
        m_UseSkinItem = ComponentRef<SkinItem>(&item);
    }
    UpdateBottomButtom();
}

void UISkin::ShowSkin(std::string_view key) {
    const SkinConfig* skin = SkinSetting::Instance().GetSkinData(key);
    if (!skin) return;
    // The stage is built on first need and then reused for each skin. If its template fails to
    // load the handle stays empty, so the next selection tries again.
    if (!m_ShowSkinControl) {
        Result<const Template*> stage = Resources::TryLoadTemplate(std::string(kShowSkinResource));
        if (!stage) {
            Log::Error("UISkin: no preview: " + stage.error());
            return;
        }
        GameObject& preview = tw::Instantiate((*stage)->root(), nullptr);
        preview.transform().SetPosition(kPreviewStagePosition);
        m_ShowSkinControl = Handle<ShowSkinControl>(preview.GetComponent<ShowSkinControl>());
        SetupPreviewTarget();
    }
    if (ShowSkinControl* preview = m_ShowSkinControl.Get()) preview->ShowSkin(skin->Prefab);
}

void UISkin::SetupPreviewTarget() {
    ShowSkinControl* preview = m_ShowSkinControl.Get();
    RawImage* image = RI_Skin.Get();
    if (!preview || !image) return;
    // Camera and image share one texture: what the camera draws of the stage is what the window
    // shows.
    if (Camera* camera = preview->gameObject().GetComponentInChildren<Camera>()) {
        auto texture = RenderTexture::Create(kPreviewTextureSize, kPreviewTextureSize);
        camera->SetTargetTexture(texture);
        image->SetRenderTexture(texture);
    }
}

void UISkin::OnCenterEnter(GameObject& page) {
    try {
        // The page's name has to start with its number. If stoi throws, the assignment never
        // happens and the former page stays current.
        m_NowPage = std::stoi(page.name());
    } catch (const std::exception&) {
        Log::Error("UISkin: a page named '" + page.name() + "'");
        return;
    }
    for (size_t i = 0; i < List_PagePoint.size(); ++i) {
        Image* dot = List_PagePoint[i].Get();
        // Picture 0 marks the current page and picture 1 the others; with fewer than two pictures
        // the dots keep the look they have.
        if (!dot || Sp_PagePoint.size() < 2) continue;
        dot->SetPicture(static_cast<int>(i) == m_NowPage ? Sp_PagePoint[0] : Sp_PagePoint[1]);
    }
    if (SkinPage* current = CurrentPage(); current && Label_TabName)
        Label_TabName->SetText(LocalizationSetting::Instance().GetString(current->m_Config.title));
    UpdateBottomButtom();
}

SkinPage* UISkin::CurrentPage() const {
    if (m_NowPage < 0 || m_NowPage >= static_cast<int>(List_SkinPage.size())) return nullptr;
    return List_SkinPage[static_cast<size_t>(m_NowPage)].Get();
}

void UISkin::UpdateBottomButtom() {
    // All bars go off first, so the early returns below leave none of them showing for a page or
    // selection that does not exist.
    for (const auto& bar : Root_BottomType) SetShown(bar.Get(), false);
    SkinPage* page = CurrentPage();
    if (!page) return;
    if (page->m_Config.pageType == ESkinPageType::Key) {
        if (Root_BottomType.size() > 1) SetShown(Root_BottomType[1].Get(), true);
        return;
    }
    SkinItem* selected = m_SelectSkinItem.Get();
    if (!selected) return;
    const bool owned = Owns(selected->m_Config);
    const bool inPage = page->CheckItemInPage(*selected);
    Button* buy = Btn_Buy.Get();
    SetShown(buy, !owned);
    SetShown(Btn_Using.component(), owned);
    SetShown(Btn_BuyRandom.component(), false);
    if (Text* price = Label_BtnBuy.Get()) price->SetText(std::to_string(selected->m_Config.Price));
    if (buy) {
        buy->SetInteractable(GameData::GetCoin() >= selected->m_Config.Price);
        // An affordable skin can be bought only from the page that holds it. With 300 diamonds and
        // a price of 300 the button disappears on other pages; with 200 it stays visible there but
        // disabled.
        if (buy->interactable() && IsShown(buy)) SetShown(buy, inPage);
    }
    if (!Root_BottomType.empty()) SetShown(Root_BottomType[0].Get(), true);
}

void UISkin::ButtonEvent_Buy() {
    SkinItem* item = m_SelectSkinItem.Get();
    if (!item) return;
    const int price = item->m_Config.Price;
    if (GameData::GetCoin() < price) return;
    // Saved before anything shows it: the diamonds and the skin together.
    GameData::SetCoin(-price);
    if (SkinManager* skins = SkinManager::Instance)
        skins->AddSkin(ESkinLimitType::Own, item->m_Config.Key, 0, ESkinUnlockTypeBM::CoinBuy, price);
    // AddSkin has to come before the reselection, because SetSkinSelect asks Owns whether it may
    // put the skin in use.
    item->SetIsLock(false);
    SetSkinSelect(*item);
    PlayUnlockEffect(*item);
    const int total = GameData::GetCoin();
    Log::Debug("UISkin: useDiamond " + std::to_string(price) + " for " + item->m_Config.Key);
    OnUseDiamondTracked.Invoke(price, 1, item->m_Config.Key, total);
    Feedback();
}

void UISkin::ButtonEvent_BuyRandom() {
    SkinPage* page = CurrentPage();
    // Key skins are never sold, whatever a page's price says.
    if (!page || page->m_Config.pageType != ESkinPageType::Buy) return;
    const int value = page->m_Config.value;
    if (GameData::GetCoin() < value) return;
    std::vector<SkinItem*> unowned = page->GetNoOwnSkin();
    if (!unowned.empty()) {
        // The winner is drawn, paid for and added here, before the animation starts, so the
        // routine only reveals a result that already stands.
        SkinItem* won = unowned[static_cast<size_t>(Random::Range(0, static_cast<int>(unowned.size())))];
        GameData::SetCoin(-value);
        if (SkinManager* skins = SkinManager::Instance)
            skins->AddSkin(ESkinLimitType::Own, won->m_Config.Key, 0, ESkinUnlockTypeBM::CoinBuy, value);
        OnUseDiamondTracked.Invoke(value, 1, won->m_Config.Key, GameData::GetCoin());
        StartRoutine(RandomBuySkin(std::move(unowned), won));
    }
    Feedback();
}

// The list is taken by value because the routine outlives the call that started it; its own copy
// is what the draw lambda refers to after each wait.
tw::Routine UISkin::RandomBuySkin(std::vector<SkinItem*> items, SkinItem* getItem) {
    SetShown(Im_TopMask.component(), true);
    if (Button* random = Btn_BuyRandom.Get()) random->SetInteractable(false);
    const int count = static_cast<int>(items.size());
    auto draw = [&] { return items[static_cast<size_t>(Random::Range(0, count))]; };
    SkinItem* last = nullptr;
    SkinItem* current = draw();
    // Four candidates give Range(8, 12) steps. A single one gets none, since the redraw loop below
    // could never find a different item.
    int steps = count >= 2 ? Random::Range(2 * count, 3 * count) : 0;
    while (steps > 0) {
        if (last) last->SetRandomHighlight(false);
        current->SetRandomHighlight(true);
        last = current;
        --steps;
        co_await WaitForSeconds{kHighlightStepSeconds};
        // Draws until the item differs, so the highlight visibly moves on each step. Waiting a
        // frame after each repeat keeps a run of equal draws from holding up a single frame.
        while (current == last) {
            current = draw();
            if (current == last) co_await NextFrame{};
        }
    }
    if (last) last->SetRandomHighlight(false);
    getItem->SetRandomHighlight(false);
    getItem->SetIsLock(false);
    // The highlight may have stopped on any candidate; the skin selected here is the one chosen
    // before the spin.
    SetSkinSelect(*getItem);
    PlayUnlockEffect(*getItem);
    if (Button* random = Btn_BuyRandom.Get()) random->SetInteractable(true);
    SetShown(Im_TopMask.component(), false);
    UpdateBottomButtom();
}

void UISkin::ButtonEvent_VideoCoin() {
    // The advertisement may end after the window is gone. The handle is then empty and the
    // callback returns before it uses any member.
    AdsManager::ShowRewardAds(ERewardVideoType::ShopDiamond, {}, [handle = Handle<UISkin>(this)](bool success) {
        UISkin* window = handle.Get();
        if (!success || !window) return;
        // Passes the video button's origin in canvas coordinates along with the diamonds, and
        // stays empty if the button or its rectangle is missing.
        std::optional<Vector3> from;
        if (Button* video = window->Btn_VideoCoin.Get()) {
            if (const auto* rect = video->gameObject().GetComponent<RectTransform>()) {
                const Vector2 point = rect->localToCanvas().Apply(Vector2{0.0f});
                from = Vector3{point.x, point.y, 0.0f};
            }
        }
        GameData::SetCoin(kVideoDiamonds, from);
        // Reselecting brings the buy button up to date with the new total: a skin priced just
        // above the old one may now be affordable.
        if (SkinItem* selected = window->m_SelectSkinItem.Get()) window->SetSkinSelect(*selected);
        OnGetDiamondTracked.Invoke(kVideoDiamonds, kVideoDiamondSource, GameData::GetCoin());
    });
    Feedback();
}

void UISkin::ButtonEvent_Close() {
    Close();
    Feedback();
}

void UISkin::Close() {
    UIWindowBase::Close();
    if (ShowSkinControl* preview = m_ShowSkinControl.Get()) tw::Destroy(preview->gameObject());
    // The cleared handle lets a later ShowSkin build a new stage and leaves OnDestroy nothing to
    // destroy twice.
    m_ShowSkinControl = {};
}

void UISkin::PlayUnlockEffect(SkinItem& item) {
    // The effect hangs under the item, so a local position of zero puts it at the item's origin
    // and it moves along when the page scrolls.
    if (GameObject* effect = TUtility::CreatParticle(kUnlockEffect, &item.transform()))
        effect->transform().SetLocalPosition(Vector3{0.0f});
}

std::function<void()> UISkin::FindHandler(std::string_view name) {
    static constexpr WindowHandler<UISkin> kHandlers[] = {{"ButtonEvent_Buy", &UISkin::ButtonEvent_Buy},
                                                          {"ButtonEvent_BuyRandom", &UISkin::ButtonEvent_BuyRandom},
                                                          {"ButtonEvent_VideoCoin", &UISkin::ButtonEvent_VideoCoin},
                                                          {"ButtonEvent_Close", &UISkin::ButtonEvent_Close}};
    return FindWindowHandler(*this, kHandlers, name);
}

}  // namespace tw::game

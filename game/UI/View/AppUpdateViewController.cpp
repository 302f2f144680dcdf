/*
 * Runs the app update popup in a forced or a suggested form. OnInitialize reads the kind from the
 * update strategy and keeps it in isForce, which later decides whether the popup may be closed.
 */
#include "game/UI/View/AppUpdateViewController.h"

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "GameFramework/Runtime/Wiring.h"
#include "game/Ads/AdsController.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::UI::View {

void AppUpdateViewController::OnInitialize() {
    PopupViewController::OnInitialize();
    auto* strategy = SystemManager::Strategy();
    // Without a strategy manager the button, the message and isForce keep the state they had.
    if (!strategy) return;
    auto& update = strategy->Update();
    isForce = update.UpdateType() == Strategy::Update::UpdateType::ForceUpdate;
    parts.laterButton->SetActive(!isForce);
    parts.forceMessage->SetActive(isForce);
    // Only a suggested update counts as a reminder: a stored 2 becomes 3 when the popup
    // initializes.
    if (update.UpdateType() == Strategy::Update::UpdateType::SuggestUpdate) {
        if (auto* storage = SystemManager::Storage()) {
            auto& other = storage->UserData().Other();
            other.SetAppUpdateRemindCount(other.AppUpdateRemindCount() + 1);
        }
    }
    update.SetShowUpdate();
}

void AppUpdateViewController::OnClickUpdate() {
    if (auto* ads = SystemManager::Ads()) ads->CancelNextInterstitial();
    std::string appId;
    // With no strategy or no config the id stays empty, and the store page is requested all the
    // same.
    if (auto* strategy = SystemManager::Strategy(); strategy && strategy->Update().UpdateConfig()) {
        appId = strategy->Update().UpdateConfig()->Update.NewAppID;
    }
    GameFramework::Platform::PlatformUtility::OpenStorePage(appId);
}

void AppUpdateViewController::OnClickClose() {
    // A forced update has no way past it.
    if (isForce) return;
    PopupViewController::OnClickClose();
}

// Goes through this class's OnClickClose, so the forced check holds for the key too.
void AppUpdateViewController::OnEscapeKeyDown() { OnClickClose(); }

}  // namespace Brindle::UI::View

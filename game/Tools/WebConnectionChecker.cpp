/*
 * Sends one GET request and waits for it frame by frame in a routine, then reports a yes or no
 * through an event and destroys its own object. The static Check sets address, time and listener
 * before it starts the routine, because the routine reads the first two as it runs. The request is
 * also held in a member so that destroying the object early cancels it.
 */
#include "game/Tools/WebConnectionChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/Strategy/Update/ConfigDownloader.h"

namespace Brindle::Tools {

std::string WebConnectionChecker::DefaultUrl() {
    std::string probe = Engine::Settings::GetString(kProbeSetting, "");
    const auto first = probe.find_first_not_of(" \t\r\n");
    // A setting of nothing but blanks counts as not set; otherwise the blanks around the address
    // are cut off.
    if (first == std::string::npos) return Strategy::Update::ConfigDownloader::GameServer();
    probe.erase(0, first);
    probe.erase(probe.find_last_not_of(" \t\r\n") + 1);
    return probe;
}

WebConnectionChecker* WebConnectionChecker::Check(const std::string& url, float timeout,
                                                  std::function<void(bool)> onChecked) {
    auto* object = Engine::GameObject::Create("ConnectionChecker");
    auto* checker = object->AddComponent<WebConnectionChecker>();
    checker->url = url;
    checker->timeout = timeout;
    if (onChecked) checker->OnConnectionChecked().Add(std::move(onChecked));
    checker->Check();
    // Good only until the probe reports, since the object destroys itself then; callers should not
    // keep it longer.
    return checker;
}

void WebConnectionChecker::OnAttached() {
    GetEvent(onConnectionChecked);
}

void WebConnectionChecker::Check() { StartRoutine(CheckRoutine()); }

void WebConnectionChecker::OnDestroy() {
    if (request) request->Cancel();
    request.reset();
}

Engine::Routine WebConnectionChecker::CheckRoutine() {
    Engine::HttpOptions options;
    // The wait below decides; this only frees the network thread afterwards.
    options.timeoutSeconds = static_cast<double>(timeout) + 1.0;
    auto pending = Engine::Http::Get(url, options);
    request = pending;
    Engine::Log::Info("ConnectionCheck: Start.");
    // Real seconds, also headless (the network clock).
    while (!pending->IsDone() && pending->Elapsed() <= timeout) {
        co_await Engine::NextFrame();
    }

    // Completion is tested before the time, so an answer that arrives during the last frame still
    // counts.
    bool reachable = false;
    if (pending->IsDone() && !pending->Ok()) {
        Engine::Log::Error("ConnectionCheck: " + pending->Error());
    } else if (pending->IsDone()) {
        Engine::Log::Info("ConnectionCheck: Success.");
        reachable = true;
    } else {
        Engine::Log::Error("ConnectionCheck: Timeout.");
        pending->Cancel();
    }
    // Let go before the listeners run and the object is destroyed, so OnDestroy finds no finished
    // request to cancel.
    request.reset();
    OnConnectionChecked().Invoke(reachable);
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace Brindle::Tools

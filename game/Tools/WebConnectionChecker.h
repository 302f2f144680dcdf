#pragma once
// A one-off reachability probe: GET the address, and report true when any answer came back
// below status 400, false on an error status, a network error, or no answer within the time
// allowed (real seconds, also headless). Its object destroys itself after reporting.
#include <functional>
#include <memory>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"

namespace Brindle::Tools {

class WebConnectionChecker : public GameFramework::GameFrameworkBehaviour {
public:
    using ConnectionCheckedEvent = Engine::Event<bool>;

    static constexpr const char* kProbeSetting = "connectivityProbe";

    // The "connectivityProbe" setting; without one, the game server's address; empty when
    // neither is configured (then there is nothing to probe).
    static std::string DefaultUrl();

    // A new object "ConnectionChecker" with a checker that probes `url` and tells `onChecked`.
    static WebConnectionChecker* Check(const std::string& url, float timeout, std::function<void(bool)> onChecked);

    const std::string& Url() const { return url; }
    void SetUrl(std::string value) { url = std::move(value); }
    float Timeout() const { return timeout; }
    void SetTimeout(float value) { timeout = value; }
    ConnectionCheckedEvent& OnConnectionChecked() { return GetEvent(onConnectionChecked); }

    // Probes the checker's own address with its own time allowed.
    void Check();

protected:
    void OnAttached() override;
    void OnDestroy() override;

private:
    Engine::Routine CheckRoutine();

    std::string url;
    float timeout = 30.0f;
    std::unique_ptr<ConnectionCheckedEvent> onConnectionChecked;
    std::shared_ptr<Engine::HttpRequest> request;
};

}  // namespace Brindle::Tools

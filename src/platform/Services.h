#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/ads/IAdMediation.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/publisher/IPublisherSdk.h"
#include "platform/review/IReviewService.h"

namespace platform {

// What the executable tells the in-process stand-ins.
struct StandInOptions {
    std::filesystem::path remoteConfigFile; // the server's answer; empty: content/remote-config.json
    std::filesystem::path adSettingsFile;   // empty: content/ads.json
    std::filesystem::path dataDir;          // where analytics.jsonl goes; empty: memory only
    std::optional<std::uint32_t> adSeed;    // replaces the ad settings' seed (the --seed option)
    // Headless runs have no player to press close buttons: SDK screens and ads end by themselves.
    bool headless = true;
};

// Where game code reaches the outside services, and where the executable and tests install
// them. Game code asks for the service at the moment of the call and never keeps the reference:
// a test may install another between two calls. Before anything is installed each service is an
// inert one that logs once, answers every query with its default and never calls back.
class Services {
public:
    [[nodiscard]] static IPublisherSdk& Publisher();
    [[nodiscard]] static IAdMediation& Ads();
    [[nodiscard]] static IAnalytics& Analytics();
    [[nodiscard]] static IReviewService& Review();

    // Installs a new T in place of the service it implements and returns it:
    //     auto& sdk = Services::Install<ScriptedPublisherSdk>();
    template <typename T, typename... Args>
    static T& Install(Args&&... args);

    static void Install(std::unique_ptr<IPublisherSdk> service);
    static void Install(std::unique_ptr<IAdMediation> service);
    static void Install(std::unique_ptr<IAnalytics> service);
    static void Install(std::unique_ptr<IReviewService> service);

    // The in-process stand-ins, as the executable runs them; settings files are read here.
    static void InstallStandIns(const StandInOptions& options);
    // Back to the inert services (test tear-down).
    static void UninstallAll();
};

template <typename T, typename... Args>
T& Services::Install(Args&&... args)
{
    constexpr int kinds = std::is_base_of_v<IPublisherSdk, T> + std::is_base_of_v<IAdMediation, T> +
                          std::is_base_of_v<IAnalytics, T> + std::is_base_of_v<IReviewService, T>;
    static_assert(kinds == 1, "a service implements exactly one service interface");
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& installed = *service;
    if constexpr (std::is_base_of_v<IPublisherSdk, T>)
        Install(std::unique_ptr<IPublisherSdk>(std::move(service)));
    else if constexpr (std::is_base_of_v<IAdMediation, T>)
        Install(std::unique_ptr<IAdMediation>(std::move(service)));
    else if constexpr (std::is_base_of_v<IAnalytics, T>)
        Install(std::unique_ptr<IAnalytics>(std::move(service)));
    else
        Install(std::unique_ptr<IReviewService>(std::move(service)));
    return installed;
}

} // namespace platform

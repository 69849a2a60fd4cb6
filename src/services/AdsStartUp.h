#pragma once

// Starting the advertising SDK for the run: the SDK with the application key, then the banner
// and interstitial managers' set-up and their first loads. Done once per run; later calls do
// nothing, so the app-wide data manager and a lobby opened directly (tools, tests) may both ask.
namespace ads_startup {

void InitMobileAds();

}  // namespace ads_startup

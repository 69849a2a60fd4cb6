#pragma once

#include "engine/scene/Behaviour.h"

// Starts crash reporting: when it starts it runs the SDK's dependency check and logs the outcome;
// the SDK then writes a report of any crash by itself.
class CrashReportManager : public engine::Behaviour {
  public:
    void Start() override;
};

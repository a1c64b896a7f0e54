// The scripted operator wired to GoogleTest: installed for the test's scope, every unexpected
// prompt is a test failure, and expectations left unconsumed fail the test when it ends.
#pragma once
#include "platform/ui/ScriptedOperator.h"
#include <gtest/gtest.h>

namespace testenv {

class GtestOperator : public ui::ScriptedOperator {
public:
    GtestOperator() : scope_(*this) {
        SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }
    ~GtestOperator() override { CheckAllConsumed(); }

private:
    ui::ScopedOperator scope_;
};

}  // namespace testenv

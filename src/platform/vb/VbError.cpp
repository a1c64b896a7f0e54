#include "VbError.h"

namespace vb {

bool RunTrapped(std::initializer_list<std::function<void()>> steps,
                const std::function<int(const VbError&)>& onError) {
    for (const auto& step : steps) {
        for (;;) {
            try {
                step();
                break;
            } catch (const VbError& e) {
                int answer = onError(e);
                if (answer == TrapRetry) continue;
                if (answer == TrapIgnore) break;
                return false;
            }
        }
    }
    return true;
}

}  // namespace vb

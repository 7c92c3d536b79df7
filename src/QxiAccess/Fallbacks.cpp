#include "QxiAccess/Fallbacks.h"

#include <new>
#include <utility>

namespace kobr {
namespace {

template <typename Result>
using Query = void (FirmwareApi::*)(IDruvCaller&, Result&);

template <typename Result>
void askWithFallback(Result& out, FirmwareApi& firmwareApi, IDruvCaller& transport, Query<Result> preferred,
                     Query<Result> plain) {
    Result attempt = out;
    try {
        (firmwareApi.*preferred)(transport, attempt);
        out = std::move(attempt);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        (firmwareApi.*plain)(transport, out);
    }
}

}  // namespace

void getPlatformDetailsWithFallback(PlatformInfo& out, FirmwareApi& firmwareApi, IDruvCaller& transport) {
    askWithFallback(out, firmwareApi, transport, &FirmwareApi::getPlatformDetailsPreferred,
                    &FirmwareApi::getPlatformDetails);
}

void getClassesWithFallback(std::vector<PluginClass>& out, FirmwareApi& firmwareApi, IDruvCaller& transport) {
    askWithFallback(out, firmwareApi, transport, &FirmwareApi::getClassesPreferred, &FirmwareApi::getClasses);
}

}  // namespace kobr

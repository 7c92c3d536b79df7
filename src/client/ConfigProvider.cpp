#include "client/ConfigProvider.h"

#include "SupportCore/LogItem.h"

namespace {

std::unique_ptr<ovraUtils::Config> makeDefault() {
    LogItem().info() << "Creating default config";
    try {
        return std::make_unique<ovraUtils::Config>();
    } catch (...) {
        LogItem().fatal() << "Exception occurred when initializing config provider";
        throw;
    }
}

}  // namespace

ConfigProvider::ConfigProvider(ovraUtils::Config** configuration)
    : ownConfiguration_(*configuration ? nullptr : makeDefault()),
      configuration_(*configuration ? *configuration : ownConfiguration_.get()),
      configurationClient_(*getConfiguration()) {
    *configuration = configuration_;
}

ovraUtils::Config* ConfigProvider::getConfiguration() const {
    if (!configuration_) throw AssertException("Unable to cast : configuration member field is NULL");
    return configuration_;
}

IConfig& ConfigProvider::publish() {
    if (!Singleton<IConfig>::isSet()) singletonHolder_.emplace(&configurationClient_);
    return *Singleton<IConfig>::getInstance();
}

#pragma once

#include <memory>
#include <optional>

#include "SupportCore/Singleton.h"
#include "client/ConfigClient.h"
#include "ovra/Config.h"

// The configuration of one call: the host's, or a default one that lives as long as the provider.
class ConfigProvider {
public:
    // A null `*configuration` is replaced by the default one. Nothing is published yet.
    explicit ConfigProvider(ovraUtils::Config** configuration);

    ovraUtils::Config* getConfiguration() const;
    IConfig& client() { return configurationClient_; }

    // Makes this the process's configuration until the provider ends, unless an outer call has published its own.
    // Returns the one that is in force.
    IConfig& publish();

private:
    std::unique_ptr<ovraUtils::Config> ownConfiguration_;
    ovraUtils::Config* configuration_;
    ovraUtils::ConfigClient configurationClient_;
    std::optional<Singleton<IConfig>> singletonHolder_;
};

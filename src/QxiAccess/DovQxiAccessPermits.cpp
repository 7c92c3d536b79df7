// The installed permits, found by walking the classes and the permit IDs of each.
#include <utility>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "SupportCore/LogItem.h"
#include "firmware/Capabilities.h"

namespace kobr {
namespace {

// By class ID. There is no plug-in of a higher one.
constexpr bool canHaveActivePermit[10] = {true, true, true};

constexpr uint32_t disabledAttributes = 0x0C;

}  // namespace

void DovQxiAccessImpl::GetPermitInfo(std::vector<PermitInfo>& out) {
    std::vector<PluginClass> classes;
    GetClasses(classes);
    for (const PluginClass& plugin : classes) addPermitsOfClass(plugin, out);
    if (out.empty()) out.emplace_back();
}

void DovQxiAccessImpl::addPermitsOfClass(const PluginClass& plugin, std::vector<PermitInfo>& out) {
    if (plugin.classId >= std::size(canHaveActivePermit)) throw AssertException("Invalid oVRA plugin class ID.");

    uint32_t activeId = 0;
    const bool hasActive = canHaveActivePermit[plugin.classId] &&
                           firmwareApi_->getActivePermit(*druvCaller_, plugin, activeId) == QXI_STATUS_SUCCESS;
    std::vector<uint32_t> permitIds;
    firmwareApi_->getClassPermitIDs(*druvCaller_, plugin, permitIds);
    for (const uint32_t permitId : permitIds) {
        PermitInfo permit;
        if (!GetPermitInfoById(plugin, permitId, permit)) continue;
        permit.isActive = hasActive && permitId == activeId;
        LogItem() << PrintPermitInfo(permit);
        out.push_back(std::move(permit));
    }
}

bool DovQxiAccessImpl::GetPermitInfoById(const PluginClass& plugin, uint32_t permitId, PermitInfo& out) {
    switch (plugin.classId) {
        case chipsetPermitClass:
            firmwareApi_->getChipsetPermitInfo(*druvCaller_, permitId, out);
            return true;
        case cpuPermitClass:
            firmwareApi_->getCpuPermitInfo(*druvCaller_, permitId, out);
            return true;
        default:
            return false;
    }
}

bool DovQxiAccessImpl::IsPermitDisabled(const std::vector<PermitInfo>& permits) {
    for (const PermitInfo& permit : permits) {
        const bool disabled = (permit.PermitAttribute & disabledAttributes) != 0;
        LogItem() << "Run: Permit ClassID=" << permit.ClassID << ", IsPermitDisabled=" << disabled << ".";
        if (disabled) return true;
    }
    return false;
}

void DovQxiAccessImpl::GetPermitInfoExAllClasses(std::vector<PermitInfoEx>& out) {
    std::vector<PermitInfoEx> permits;
    IteratePermitIDsAllClasses(permits);
    out.reserve(out.size() + permits.size());
    for (PermitInfoEx& permit : permits) out.push_back(std::move(permit));
}

void DovQxiAccessImpl::IteratePermitIDsAllClasses(std::vector<PermitInfoEx>& out) {
    LogItem(scope, __func__) << "Iterating over permit IDs all classes";
    std::vector<PluginClass> classes;
    GetClasses(classes);
    for (const PluginClass& plugin : classes) {
        std::vector<uint32_t> permitIds;
        firmwareApi_->getClassPermitIDs(*druvCaller_, plugin, permitIds);
        for (const uint32_t permitId : permitIds) addPermitInfoEx(plugin, permitId, out);
    }
}

void DovQxiAccessImpl::addPermitInfoEx(const PluginClass& plugin, uint32_t permitId, std::vector<PermitInfoEx>& out) {
    PermitInfoHeader header;
    Buffer capability;
    firmwareApi_->getPermitInfo(*druvCaller_, permitId, plugin.classId, capability, header);
    out.emplace_back(header, capability);
}

}  // namespace kobr

// On Linux no Windows error has a message.
#include "Support/SystemError.h"

SysException::SysException(std::string_view location) : SysException(location, 0) {}

const std::string& SysException::What() {
    return systemText_ = what();
}

kobr::string_t formatSystemMessage(uint32_t) {
    return {};
}

std::string kobr::utils::GetErrorString(uint32_t error) {
    return "Error " + std::to_string(static_cast<int32_t>(error)) + "(no message found)";
}

#include "QxiAccess/PermitRequest.h"

#include "SupportCore/Text.h"

int parsePermitClassId(const PermitRequest& request) {
    int32_t classId = 0;
    parseNumber(request.classId, classId);
    return classId;
}

bool parseUInt(const std::string& text, uint32_t& value) {
    return parseNumber(text, value);
}

std::string getFeatureIdText(const PermitRequest& request) {
    return request.featureId;
}

#include "client/PassThrough.h"

#include "client/Failure.h"
#include "client/HostRecords.h"

ovraStatus ovraPassThroughInternal(kobr::IQxiAccess& access, const ovraBinary* request,
                                   const ovraPermitClassInfo* classInfo, ovraBinary* response) noexcept {
    LogItem(__func__).info() << "called";
    if (!request) return refuseNull(__func__, "request");
    LogItem(__func__).info() << "request size=" << request->size;
    if (!classInfo) return refuseNull(__func__, "classInfo");
    if (!response) {
        LogItem(__func__).error() << "response in NULL. Status: STATUS_INVALID_PARAM";
        return STATUS_INVALID_PARAM;
    }
    LogItem(__func__).info() << "expected response size: " << response->size;

    try {
        // A copy, because a host may pass one block as both the request and the response.
        const kobr::Buffer command(bytesOf(*request));
        kobr::BufferWriter answer(response->data, response->size);
        LogItem(__func__).info() << "calling PassThrough...";
        const QXI_STATUS status = access.PassThrough(*classInfo, command, answer);

        LogItem(__func__).info() << "qxiaccess returned " << answer.position() << " bytes";
        response->size = static_cast<uint16_t>(answer.position());
        if (status != QXI_STATUS_SUCCESS) {
            LogItem(__func__).error() << "QXI returned an error: " << status;
            return STATUS_ERROR;
        }
        LogItem(__func__).info() << "QXI returned success";
        return STATUS_OK;
    } catch (const kobr::BufferWriterException& error) {
        LogItem(__func__).error() << "Not enough data allocated for QX response: " << error.what()
                                  << ". Status: STATUS_INVALID_BUFFER_SIZE";
        return STATUS_INVALID_BUFFER_SIZE;
    } catch (...) {
        return reportFailure(__func__, workerCascade);
    }
}

#include "tests/fuzz/Conversation.h"

#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "QxiAccess/QxiAccessFactory.h"
#include "client/MessageUtils.h"
#include "tests/common/ScriptedCaller.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/fuzz/Operations.h"

namespace fuzz {
namespace {

// One for each command set, and for each way of finding out which it is. A mutation reaches all the others.
constexpr const char* seededPlatforms[] = {"FAM", "DOV", "WUL", "WUL_QX8", "WUL_QX8_LITE",
                                           "KIV", "ZEF", "JOM", "NEH",     "FAZ"};

template <typename Row>
const Row& pick(std::span<const Row> rows, uint8_t number) {
    return rows[number % rows.size()];
}

}  // namespace

bool Conversation::replay(Hostile hostile, ByteView input) {
    kobr::BufferReader reader(input);
    const auto choice = reader.cast<Choice>();
    if (hostile == Hostile::Server && !pick(operations(), choice.operation).asksServer) return false;
    return Conversation(hostile, choice, Transcript(reader.readRest())).hold();
}

std::vector<Seed> Conversation::record(Hostile hostile) {
    std::vector<Seed> seeds;
    for (const std::string name : seededPlatforms) {
        const sim::Platform& platform = sim::platformNamed(name);
        for (const Operation& operation : operations()) {
            if (platform.generation < operation.first || platform.generation > operation.last) continue;
            if (hostile == Hostile::Server && !operation.asksServer) continue;
            for (const uint8_t classId : {0, 2}) {
                if (classId != 0 && platform.generation == sim::Generation::Fam) continue;
                const Choice choice = {static_cast<uint8_t>(&platform - sim::platforms().data()),
                                       static_cast<uint8_t>(&operation - operations().data()), classId};
                Conversation conversation(hostile, choice, std::nullopt);
                try {
                    conversation.hold();
                } catch (const BaseException&) {
                    // The seed fails again when it is checked, and then by its name.
                }
                seeds.push_back({name + "-" + operation.name + "-" + std::to_string(classId), conversation.recording_});
            }
        }
    }
    return seeds;
}

ovraUtils::Config& Conversation::config() {
    static struct Installation {
        Installation() {
            for (const auto& [name, bytes] : sim::groupFiles()) folder.write(name, bytes);
            config.setValue("GRUMGroupParamsFilePath", folder.path("grum_paramcert.dat").c_str());
            config.setValue("GRUM2GroupParamsFilePath", folder.path("grum2_paramcert.dat").c_str());
            config.setValue("GRUMGroupLegacyFilePath", folder.path("GRUMGroupCertLegacy.cer").c_str());
            config.setValue("GRUMGroupX509FilePath", folder.path("GRUMGroupCertX509.cer").c_str());
        }

        test::TemporaryFolder folder;
        ovraUtils::Config config;
    } installation;
    return installation.config;
}

Conversation::Conversation(Hostile hostile, Choice choice, std::optional<Transcript> transcript)
    : classId(choice.classId),
      firmware(pick(sim::platforms(), choice.platform)),
      hostile_(hostile),
      choice_(choice),
      transcript_(transcript),
      recording_{choice.platform, choice.operation, choice.classId} {}

Transcript::Message Conversation::hear(auto simulatedAnswer) {
    if (transcript_) return transcript_->next();
    const Transcript::Message message = simulatedAnswer();
    Transcript::append(recording_, message);
    return message;
}

Transcript::Message Conversation::askServer(ByteView message) {
    const Transcript::Message answer = hear([&] { return server.answer(test::bytesOf(message)).message; });
    // A worker classifies it inside the host's large buffer, where a read beyond its end would not show.
    if (answer) ovraUtils::MessageUtils::GetCommand(static_cast<ovraPlatformType>(choice_.platform), *answer);
    return answer;
}

bool Conversation::hold() {
    const Operation& operation = pick(operations(), choice_.operation);
    if (operation.prepare) operation.prepare(*this);
    connect();
    if (!operation.run(*this)) return false;

    if (hostile_ == Hostile::Server) {
        require(!firmware.permits.empty() && !firmware.transaction, "success means that the firmware holds the permit");
    }
    return true;
}

void Conversation::connect() {
    const uint32_t code = firmware.platform().detectedCode;
    auto transport = std::make_unique<test::ScriptedCaller>();
    transport->otherwise = [this, code](kobr::DruvClientType client, const Bytes& request) -> Transcript::Message {
        const auto simulatedAnswer = [&] { return firmware.handle(static_cast<sim::Client>(client), code, request); };
        return hostile_ == Hostile::Server ? simulatedAnswer() : hear(simulatedAnswer);
    };

    const auto type = static_cast<PlatformType>(code);
    if (type == PlatformType::FAM) {
        access_ = std::make_unique<kobr::FamQxiAccessImpl>(std::move(transport));
    } else {
        auto firmwareApi = kobr::QxiAccessFactory::CreateFirmwareApi(type, *transport);
        access_ = std::make_unique<kobr::DovQxiAccessImpl>(std::move(transport), std::move(firmwareApi));
    }
}

}  // namespace fuzz

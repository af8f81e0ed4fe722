#include "game/analytics/RevenueRequest.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/web/Digest.h"
#include "game/net/NetworkManage.h"
#include "game/net/ServicesSettings.h"

namespace game {

std::string RevenueRequest::Body(const engine::DateTime& today) {
    // 7 March 2024 gives 20240000 + 300 + 7 = 20240307; the same start and end ask for a single
    // day.
    const int date = today.year * 10000 + today.month * 100 + today.day;
    engine::json::Json body;
    body["startdate"] = date;
    body["enddate"] = date;
    body["metric"] = engine::json::Json::array({kMetric});
    return engine::json::Dump(body);
}

RevenueRequest::Signature RevenueRequest::Sign(const std::string& body, const std::string& publisherKey,
                                               int64_t timestampMs, const std::string& path) {
    Signature s;
    s.contentMd5 = engine::Digest::Md5UpperHex(body);
    s.timestamp = std::to_string(timestampMs);
    const std::string headers = "X-Up-Key:" + publisherKey + "\nX-Up-Timestamp:" + s.timestamp;
    s.signature = engine::Digest::Md5UpperHex("POST\n" + s.contentMd5 + "\napplication/json\n" + headers + "\n" + path);
    return s;
}

std::optional<float> RevenueRequest::ParseEcpm(std::string_view answer) {
    // The first "cy_estimate_revenue_ecpm":" and the run of digits and dots after it, found by a
    // plain scan: a pattern engine recurses once per character and a long run overflows the stack.
    static constexpr std::string_view kKey = "cy_estimate_revenue_ecpm\":\"";
    const size_t at = answer.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = answer.substr(at + kKey.size());
    size_t length = 0;
    while (length < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[length])) || rest[length] == '.'))
        ++length;
    // A price per thousand views has a handful of digits; a run longer than this is no price.
    if (length == 0 || length > kMaxEcpmDigits) return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + length, value);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string> RevenueRequest::Tiers(float ecpm) {
    std::vector<std::string> out;
    // The tiers add up: 12 earns the events for 5, 8 and 10, and 4.9 earns none.
    if (ecpm >= 5) out.push_back("rv_and_iv8_and_ecpm5");
    if (ecpm >= 8) out.push_back("rv_and_iv8_and_ecpm8");
    if (ecpm >= 10) out.push_back("rv_and_iv8_and_ecpm10");
    if (ecpm >= 15) out.push_back("rv_and_iv8_and_ecpm15");
    return out;
}

std::string RevenueRequest::TierLine(const std::string& tier) {
    if (tier == "rv_and_iv8_and_ecpm5") return "观看激励视频和插屏8次\necpm >= 5 && ecpm < 8";
    if (tier == "rv_and_iv8_and_ecpm8") return "观看激励视频和插屏8次\n8<=ecpm&& ecpm < 10";
    if (tier == "rv_and_iv8_and_ecpm10") return "观看激励视频和插屏8次\n10<=ecpm&& ecpm <15";
    return "观看激励视频和插屏8次\necpm >= 15";
}

void RevenueRequest::Send(std::function<void(std::optional<float>)> done) {
    const ServicesSettings& settings = ServicesSettings::Current();
    const std::string body = Body(engine::WallClock::LocalNow());
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const Signature sig = Sign(body, settings.publisherKey, ms);
    auto task = std::make_shared<HttpTask>();
    task->type = NetworkTaskType::post;
    task->url = settings.reportHost + kPath;
    task->timeout = NetworkManage::timeout;
    task->rawBody = body;
    task->contentType = "application/json";
    task->headers = {
        {"X-Up-Key", settings.publisherKey}, {"X-Up-Timestamp", sig.timestamp}, {"X-Up-Signature", sig.signature}};
    task->OnFinish = [done](HttpTaskBask& t) {
        const auto ecpm = ParseEcpm(t.data());
        engine::Log::Info("ecpm为:{}", ecpm.value_or(0.0f));
        done(ecpm);
    };
    task->OnDefeated = [done](HttpTaskBask&) { done(std::nullopt); };
    NetworkManage::Instance()->Send(task);
}

}  // namespace game

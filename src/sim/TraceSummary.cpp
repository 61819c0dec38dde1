#include "sim/TraceSummary.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The result indexes LevelRow::purchases, so the order of kPurchaseKinds matters; -1 means no such
// button.
int32_t PurchaseKind(const std::string& button) {
    for (size_t i = 0; i < kPurchaseKinds.size(); ++i) {
        if (button == kPurchaseKinds[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

/// The head kinds as one text: the game writes them so; a list is joined.
std::string HeadList(const Json& heads) {
    if (heads.is_string()) {
        return heads.get<std::string>();
    }
    std::string text;
    for (const Json& head : heads) {
        if (!text.empty()) {
            text += ' ';
        }
        // An entry that is not a string is written as its JSON text, so ["A", 3] becomes "A 3".
        text += head.is_string() ? head.get<std::string>() : head.dump();
    }
    return text;
}

}  // namespace

bool ReadTrace(const std::filesystem::path& file, RunSummary* run, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read the trace " + file.string();
        return false;
    }
    std::string text;
    int64_t number = 0;
    double money = 0.0;
    int32_t incomeLevel = 0;  // a run starts from a fresh install
    LevelRow* level = nullptr;
    const auto changed = [&](double time, double delta) {
        money += delta;
        run->money.emplace_back(time, money);
        if (level != nullptr && !level->finished) {
            level->moneyEnd = money;
        }
    };
    try {
        while (std::getline(in, text)) {
            ++number;
            const Json line = Json::parse(text);
            const std::string event = line.at("event").get<std::string>();
            const double time = line.at("time").get<double>();
            run->gameSeconds = time;
            if (event == "level_started") {
                run->levels.emplace_back();
                level = &run->levels.back();
                level->level = line.at("level").get<int32_t>();
                level->startTime = time;
                money = line.at("money").get<double>();
                level->moneyStart = money;
                level->moneyEnd = money;
                level->heads = HeadList(line.value("heads", Json("")));
                level->incomeLevelEnd = incomeLevel;
                run->money.emplace_back(time, money);
            } else if (level == nullptr) {
                continue;  // nothing is counted before the first level starts
            } else if (event == "level_finished") {
                level->finished = true;
                level->seconds = time - level->startTime;
                level->moneyEnd = line.at("money").get<double>();
                money = level->moneyEnd;
            } else if (event == "slap") {
                ++level->slaps;
                changed(time, line.at("money").get<double>());
            } else if (event == "explosion") {
                changed(time, line.at("payout").get<double>());
            } else if (event == "purchase") {
                const int32_t kind = PurchaseKind(line.at("button").get<std::string>());
                if (kind < 0) {
                    throw std::runtime_error("unknown button " + line["button"].dump());
                }
                const int64_t price = line.at("price").get<int64_t>();
                ++level->purchases[static_cast<size_t>(kind)];
                if (level->firstPurchase < 0.0) {
                    level->firstPurchase = time - level->startTime;
                }
                run->purchases.push_back({time, kind, price});
                changed(time, -static_cast<double>(price));
                if (kind == 0) {
                    incomeLevel = line.at("level").get<int32_t>();
                    level->incomeLevelEnd = incomeLevel;
                }
            } else if (event == "merge") {
                level->made.push_back(line.at("to").get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        *error = file.string() + ":" + std::to_string(number) + ": " + e.what();
        return false;
    }
    if (level != nullptr && !level->finished) {
        level->seconds = run->gameSeconds - level->startTime;
    }
    return true;
}

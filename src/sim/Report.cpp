#include "sim/Report.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include "economy/UpgradeMarket.h"

// Handed to the Python process, so it sees the same environment as this one.
extern char** environ;

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// Playability goals the report checks.
constexpr double kLevelOneShortest = 20.0;
// The goal sentences in Goals() spell these limits out in words, so a change here needs the
// matching change there.
constexpr double kLevelOneLongest = 90.0;
constexpr double kLevelLongest = 180.0;
constexpr int32_t kLevelsUnderLimit = 10;
constexpr double kFirstPurchaseLatest = 10.0;
/// Points per money curve in the plots; longer curves are thinned evenly.
constexpr size_t kMoneyPoints = 1500;

// The file is looked up in the report folder. Title and caption go into the page unescaped, so
// they must be valid HTML as they stand.
struct PlotInfo {
    const char* file;
    const char* title;
    const char* caption;
};

constexpr PlotInfo kPlots[] = {
    {"time-per-level.svg", "Time per level",
     "Game seconds to complete each level: the line is the mean over seeds, the band the "
     "fastest to the slowest seed."},
    {"money-over-time.svg", "Money and prices over game time",
     "Money in hand over the first seed's run (line) and the price of every purchase of every "
     "seed when it was made (marks, one colour and shape per button; hollow for the compared "
     "tuning file). The axis is logarithmic above 10."},
    {"purchases-over-time.svg", "Purchases over time",
     "Purchases of each button so far, averaged over the seeds."},
};

// Searches by level number, not by position, so the rows may have gaps. Null means the run has no
// row for that level.
const LevelRow* RowOf(const RunSummary& run, int32_t level) {
    for (const LevelRow& row : run.levels) {
        if (row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

std::string Csv(const std::string& text) {
    // Only text with a comma, quote or line feed needs quoting; the rest passes through unchanged.
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        // A quote inside is doubled: a"b becomes "a""b".
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// Replaces the characters that could end text or a double-quoted attribute. Working one character
// at a time means the ampersands it adds are not escaped again.
std::string Html(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Fixed notation keeps large values out of exponent form: 12.34 gives 12.3 with the default single
// digit.
std::string Fixed(double value, int digits = 1) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}

bool WriteText(const fs::path& file, const std::string& text, std::string* error) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closed before the test, because buffered text may reach the disk only here, and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool WriteLevelsCsv(const fs::path& file, const std::vector<TuningRuns>& tunings,
                    std::string* error) {
    std::ostringstream csv;
    // The column names must stay in the order in which the rows below write their values.
    csv << "tuning,seed,level,finished,seconds,slaps";
    for (const char* kind : kPurchaseKinds) {
        csv << ",purchases_" << kind;
    }
    csv << ",first_purchase_seconds,money_start,money_end,heads\n";
    for (const TuningRuns& tuning : tunings) {
        for (const RunSummary& run : tuning.runs) {
            for (const LevelRow& row : run.levels) {
                csv << Csv(tuning.label) << ',' << run.seed << ',' << row.level << ','
                    << (row.finished ? 1 : 0) << ',' << Fixed(row.seconds, 3) << ',' << row.slaps;
                // One value per kind, in the order of the purchase columns in the header.
                for (const int64_t n : row.purchases) {
                    csv << ',' << n;
                }
                // A negative time stands for no purchase and leaves the cell empty, which keeps it
                // apart from a purchase at 0 seconds.
                csv << ',' << (row.firstPurchase < 0.0 ? "" : Fixed(row.firstPurchase, 3)) << ','
                    << Fixed(row.moneyStart, 2) << ',' << Fixed(row.moneyEnd, 2) << ','
                    << Csv(row.heads) << '\n';
            }
        }
    }
    return WriteText(file, csv.str(), error);
}

/// Per level over the seeds: how many finished, and the spread of their times.
Json PerLevel(const TuningRuns& tuning, int32_t levels) {
    Json rows = Json::array();
    // Covers each level asked for, even one no run reached, so tables of different tunings have
    // the same rows.
    for (int32_t level = 1; level <= levels; ++level) {
        std::vector<double> seconds;
        double slaps = 0.0;
        std::array<double, 4> purchases{};
        for (const RunSummary& run : tuning.runs) {
            const LevelRow* row = RowOf(run, level);
            // Unfinished levels are left out altogether, so their partial times and slaps do not
            // distort the means.
            if (row == nullptr || !row->finished) {
                continue;
            }
            seconds.push_back(row->seconds);
            slaps += static_cast<double>(row->slaps);
            for (size_t k = 0; k < purchases.size(); ++k) {
                purchases[k] += static_cast<double>(row->purchases[k]);
            }
        }
        Json entry;
        entry["level"] = level;
        entry["finishedSeeds"] = seconds.size();
        // Guards the divisions and the min and max of an empty list. The page and the plot data
        // look for meanSeconds to tell whether a level has figures at all.
        if (!seconds.empty()) {
            const auto n = static_cast<double>(seconds.size());
            double sum = 0.0;
            for (const double s : seconds) {
                sum += s;
            }
            entry["meanSeconds"] = sum / n;
            // Two seeds taking 30 and 50 seconds give a mean of 40, a minimum of 30 and a maximum
            // of 50.
            entry["minSeconds"] = *std::min_element(seconds.begin(), seconds.end());
            entry["maxSeconds"] = *std::max_element(seconds.begin(), seconds.end());
            entry["meanSlaps"] = slaps / n;
            Json bought;
            for (size_t k = 0; k < purchases.size(); ++k) {
                bought[kPurchaseKinds[k]] = purchases[k] / n;
            }
            entry["meanPurchases"] = bought;
        }
        rows.push_back(entry);
    }
    return rows;
}

/// What the next level's four buttons ask first, with the income level a level ended at: the
/// income price at that level, and the first speed, hand and merge prices (those start afresh).
Json NextPrices(const UpgradeMarketSettings& settings, int32_t incomeLevel) {
    UpgradeMarket market;
    static_cast<UpgradeMarketSettings&>(market) = settings;
    market.Init();
    market.incomeRateLevel = incomeLevel;
    return {{"income", market.GetNextIncomeRateCost()},
            {"speed", market.GetNextRotationSpeedCost()},
            {"slapper", market.GetAddSlapperCost()},
            {"merge", market.GetMergeSlapperCost()}};
}

/// One seed's levels, a row each, with what a balancing goal reads of them.
Json SeedLevels(const UpgradeMarketSettings& market, const RunSummary& run) {
    Json rows = Json::array();
    for (const LevelRow& row : run.levels) {
        Json made = Json::array();
        for (const std::string& type : row.made) {
            made.push_back(type);
        }
        rows.push_back(
            {{"level", row.level},
             {"finished", row.finished},
             {"seconds", row.seconds},
             {"firstPurchaseSeconds", row.firstPurchase < 0.0 ? Json() : Json(row.firstPurchase)},
             {"moneyStart", row.moneyStart},
             {"moneyEnd", row.moneyEnd},
             {"incomeLevelEnd", row.incomeLevelEnd},
             {"made", made},
             {"nextPrices", NextPrices(market, row.incomeLevelEnd)}});
    }
    return rows;
}

/// The level (from 1) in which each slapper type was first on the ring: a hand from the first,
/// the others from the level whose merge first made them.
Json FirstLevelOf(const RunSummary& run) {
    Json first = Json::object();
    if (!run.levels.empty()) {
        first["Hand"] = run.levels.front().level;
    }
    for (const LevelRow& row : run.levels) {
        for (const std::string& type : row.made) {
            if (!first.contains(type)) {
                first[type] = row.level;
            }
        }
    }
    return first;
}

/// The playability goals, each with the figures it was judged on.
Json Goals(const TuningRuns& tuning, int32_t levels) {
    Json goals;
    const size_t seeds = tuning.runs.size();
    {
        // Larger than any real time, so the first finished run replaces it.
        double shortest = 1e300;
        double longest = 0.0;
        size_t finished = 0;
        for (const RunSummary& run : tuning.runs) {
            if (const LevelRow* row = RowOf(run, 1); row != nullptr && row->finished) {
                ++finished;
                shortest = std::min(shortest, row->seconds);
                longest = std::max(longest, row->seconds);
            }
        }
        Json g;
        g["goal"] = "every seed finishes level 1 in 20 to 90 game seconds";
        g["finishedSeeds"] = finished;
        // Null when no seed finished, so the starting values above never show up as figures.
        g["shortestSeconds"] = finished ? Json(shortest) : Json();
        g["longestSeconds"] = finished ? Json(longest) : Json();
        // Both limits are inclusive and one bad seed is enough to miss: times of 20 and 90 seconds
        // pass, while 19.9 fails. An unfinished seed fails it as well.
        g["met"] =
            finished == seeds && shortest >= kLevelOneShortest && longest <= kLevelOneLongest;
        goals["levelOneTime"] = g;
    }
    {
        // A simulation of 3 levels is judged on those 3, and one of 15 levels on its first 10; the
        // goal's text names the number used.
        const int32_t upTo = std::min(levels, kLevelsUnderLimit);
        double longest = 0.0;
        int32_t longestLevel = 0;
        bool allFinished = true;
        for (const RunSummary& run : tuning.runs) {
            for (int32_t level = 1; level <= upTo; ++level) {
                const LevelRow* row = RowOf(run, level);
                if (row == nullptr || !row->finished) {
                    // Enough to miss the goal, but the search goes on so that the longest finished
                    // level is still reported.
                    allFinished = false;
                    continue;
                }
                // On a tie the level found first is kept. The level stays 0 when nothing was
                // finished.
                if (row->seconds > longest) {
                    longest = row->seconds;
                    longestLevel = level;
                }
            }
        }
        Json g;
        g["goal"] = "each of levels 1 to " + std::to_string(upTo) + " takes under 3 minutes";
        g["allFinished"] = allFinished;
        g["longestSeconds"] = longest;
        g["longestLevel"] = longestLevel;
        // Exactly 180 seconds misses, as the goal says under 3 minutes.
        g["met"] = allFinished && longest < kLevelLongest;
        goals["levelTimes"] = g;
    }
    {
        double latest = 0.0;
        // Without runs this goal counts as missed.
        bool everySeed = !tuning.runs.empty();
        for (const RunSummary& run : tuning.runs) {
            const LevelRow* row = RowOf(run, 1);
            // Level 1 need not be finished here; a purchase during it is enough.
            if (row == nullptr || row->firstPurchase < 0.0) {
                everySeed = false;
                continue;
            }
            latest = std::max(latest, row->firstPurchase);
        }
        Json g;
        g["goal"] = "a first purchase within 10 game seconds of level 1";
        g["everySeedBought"] = everySeed;
        g["latestSeconds"] = latest;
        // Judged on the slowest seed, and a purchase at exactly 10 seconds still passes.
        g["met"] = everySeed && latest <= kFirstPurchaseLatest;
        goals["firstPurchase"] = g;
    }
    return goals;
}

// Gives each run its thinned money curve and its full list of purchases, which are few enough to
// keep whole.
Json PlotRuns(const TuningRuns& tuning) {
    Json runs = Json::array();
    for (const RunSummary& run : tuning.runs) {
        Json entry;
        entry["seed"] = run.seed;
        Json money = Json::array();
        // Whole division, at least 1 so that short curves are kept entire. 3000 samples give a
        // stride of 2 and 2999 a stride of 1, so a curve can hold nearly twice the nominal number
        // of points.
        const size_t stride = std::max<size_t>(1, run.money.size() / kMoneyPoints);
        for (size_t i = 0; i < run.money.size(); ++i) {
            // The last sample is kept even off the stride, so the curve reaches the end of the
            // run: 3000 samples leave 1500 points plus the last one.
            if (i % stride == 0 || i + 1 == run.money.size()) {
                money.push_back({run.money[i].first, run.money[i].second});
            }
        }
        entry["money"] = money;
        Json purchases = Json::array();
        for (const PurchasePoint& p : run.purchases) {
            // The purchase kind serves as an index, so its values must follow the order of
            // kPurchaseKinds.
            purchases.push_back({{"time", p.time},
                                 {"button", kPurchaseKinds[static_cast<size_t>(p.kind)]},
                                 {"price", p.price}});
        }
        entry["purchases"] = purchases;
        runs.push_back(entry);
    }
    return runs;
}

/// The SVG of a plot without its XML prologue, ready to sit in the page.
std::string InlineSvg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    // What comes before the svg element belongs to a standalone XML file and has no place inside
    // HTML. A file that is missing or has no such element gives an empty string, and the page then
    // shows only the caption.
    const size_t start = svg.find("<svg");
    return start == std::string::npos ? std::string() : svg.substr(start);
}

bool DrawPlots(const fs::path& data, const fs::path& folder, std::string* error) {
    // The system's Python is preferred when it is there; the bare name is searched for along PATH.
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string script = PlotScript().string();
    const std::string dataText = data.string();
    const std::string folderText = folder.string();
    // The pointers lead into the strings above, which must stay alive and unchanged until the
    // process is started. The null pointer marks the end of the arguments.
    std::vector<char*> argv = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                               const_cast<char*>(dataText.c_str()),
                               const_cast<char*>(folderText.c_str()), nullptr};
    pid_t pid = 0;
    // The result is the error number itself, with 0 for success.
    if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        *error = "cannot start " + python + " to draw the plots";
        return false;
    }
    int status = 0;
    // Waits for the script to end, because the page reads the files it draws.
    waitpid(pid, &status, 0);
    // Death by a signal counts as failure just like a non-zero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the plots could not be drawn (" + python + " " + script +
                 " failed; python3-matplotlib must be installed)";
        return false;
    }
    return true;
}

// The word in the cell is also its CSS class, which the page's style colours green or red.
std::string GoalCell(const Json& goal, const std::string& figures) {
    const bool met = goal.value("met", false);
    return std::string("<td class=\"") + (met ? "met" : "missed") + "\">" +
           (met ? "met" : "missed") + ": " + Html(figures) + "</td>";
}

/// The page's head and the opening line: what was played and how long it took.
void HtmlIntro(std::ostringstream& html, const Json& summary) {
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         << "<title>Whirlslap balancing report</title><style>"
         << "body{font-family:sans-serif;max-width:60em;margin:1em auto;padding:0 1em}"
         << "table{border-collapse:collapse;margin:0.5em 0}td,th{border:1px solid #ccc;"
         << "padding:0.2em 0.5em;text-align:right}th{background:#eee}td:first-child{text-align:"
         << "left}.met{background:#dfd}.missed{background:#fdd}figure{margin:1em 0}"
         << "figcaption{color:#555}</style></head><body>\n"
         << "<h1>Whirlslap balancing report</h1>\n<p>" << summary["levels"].get<int>()
         << " levels, " << summary["seeds"].get<int>() << " seeds per tuning file, played by "
         << "the autoplay bot in " << Fixed(summary["wallSeconds"].get<double>(), 1)
         << " s of wall time (" << Fixed(summary["gameSeconds"].get<double>(), 0)
         << " game seconds in all).</p>\n";
}

/// The playability goals, a row each, met or missed per tuning file with its figures.
void HtmlGoals(std::ostringstream& html, const Json& summary) {
    html << "<h2>Goals</h2>\n<table><tr><th>goal</th>";
    for (const Json& t : summary["tunings"]) {
        html << "<th>" << Html(t["label"].get<std::string>()) << "</th>";
    }
    html << "</tr>\n";
    const auto row = [&](const char* key, const auto& figures) {
        html << "<tr><td>" << Html(summary["tunings"][0]["goals"][key]["goal"].get<std::string>())
             << "</td>";
        for (const Json& t : summary["tunings"]) {
            html << GoalCell(t["goals"][key], figures(t["goals"][key]));
        }
        html << "</tr>\n";
    };
    row("levelOneTime", [](const Json& g) {
        if (g["shortestSeconds"].is_null()) {
            return std::string("no seed finished");
        }
        return Fixed(g["shortestSeconds"].get<double>()) + " to " +
               Fixed(g["longestSeconds"].get<double>()) + " s, " +
               std::to_string(g["finishedSeeds"].get<int>()) + " seeds finished";
    });
    row("levelTimes", [](const Json& g) {
        return "longest " + Fixed(g["longestSeconds"].get<double>()) + " s (level " +
               std::to_string(g["longestLevel"].get<int>()) + ")" +
               (g["allFinished"].get<bool>() ? "" : ", some levels not finished");
    });
    row("firstPurchase", [](const Json& g) {
        return "latest at " + Fixed(g["latestSeconds"].get<double>()) + " s" +
               (g["everySeedBought"].get<bool>() ? "" : ", some seeds bought nothing");
    });
    html << "</table>\n";
}

/// Every plot, inlined from its SVG beside the page.
void HtmlPlots(std::ostringstream& html, const fs::path& folder) {
    for (const PlotInfo& plot : kPlots) {
        html << "<h2>" << plot.title << "</h2>\n<figure>" << InlineSvg(folder / plot.file)
             << "<figcaption>" << plot.caption << " (<a href=\"" << plot.file << "\">" << plot.file
             << "</a>)</figcaption></figure>\n";
    }
}

/// A table per tuning file of each level's times, slaps and purchases.
void HtmlLevels(std::ostringstream& html, const Json& summary) {
    html << "<h2>Levels</h2>\n";
    for (const Json& t : summary["tunings"]) {
        html << "<h3>" << Html(t["label"].get<std::string>()) << "</h3>\n<table><tr><th>level"
             << "</th><th>seeds finished</th><th>mean s</th><th>min s</th><th>max s</th>"
             << "<th>slaps</th>";
        for (const char* kind : kPurchaseKinds) {
            html << "<th>" << kind << "</th>";
        }
        html << "</tr>\n";
        for (const Json& level : t["perLevel"]) {
            html << "<tr><td>" << level["level"].get<int>() << "</td><td>"
                 << level["finishedSeeds"].get<int>() << "</td>";
            if (level.contains("meanSeconds")) {
                html << "<td>" << Fixed(level["meanSeconds"].get<double>()) << "</td><td>"
                     << Fixed(level["minSeconds"].get<double>()) << "</td><td>"
                     << Fixed(level["maxSeconds"].get<double>()) << "</td><td>"
                     << Fixed(level["meanSlaps"].get<double>(), 0) << "</td>";
                for (const char* kind : kPurchaseKinds) {
                    html << "<td>" << Fixed(level["meanPurchases"][kind].get<double>()) << "</td>";
                }
            } else {
                html << "<td colspan=\"8\">not finished by any seed</td>";
            }
            html << "</tr>\n";
        }
        html << "</table>\n";
    }
}

std::string HtmlPage(const Json& summary, const fs::path& folder) {
    std::ostringstream html;
    HtmlIntro(html, summary);
    HtmlGoals(html, summary);
    HtmlPlots(html, folder);
    HtmlLevels(html, summary);
    html << "<p>Per seed and level: <a href=\"levels.csv\">levels.csv</a>; figures: "
         << "<a href=\"summary.json\">summary.json</a>.</p>\n</body></html>\n";
    return html.str();
}

}  // namespace

fs::path PlotScript() {
    // A variable that is set but empty is ignored, and the path built in at compile time is used
    // instead.
    if (const char* path = std::getenv("WHIRLSLAP_PLOT_SCRIPT"); path != nullptr && *path) {
        return path;
    }
    return WHIRLSLAP_PLOT_SCRIPT;
}

bool WriteReport(const fs::path& folder, const std::vector<TuningRuns>& tunings,
                 const SimTimes& times, std::string* error) {
    std::error_code fault;
    fs::create_directories(folder, fault);
    if (fault) {
        *error = "cannot create the report folder " + folder.string() + ": " + fault.message();
        return false;
    }
    if (!WriteLevelsCsv(folder / "levels.csv", tunings, error)) {
        return false;
    }
    Json summary;
    summary["levels"] = times.levels;
    summary["seeds"] = tunings.empty() ? 0 : tunings.front().runs.size();
    summary["jobs"] = times.jobs;
    summary["wallSeconds"] = times.wallSeconds;
    double gameSeconds = 0.0;
    for (const TuningRuns& t : tunings) {
        for (const RunSummary& run : t.runs) {
            gameSeconds += run.gameSeconds;
        }
    }
    summary["gameSeconds"] = gameSeconds;
    summary["gameSecondsPerWallSecond"] =
        times.wallSeconds > 0.0 ? gameSeconds / times.wallSeconds : 0.0;
    Json plotData;
    for (const TuningRuns& t : tunings) {
        Json entry;
        entry["label"] = t.label;
        entry["file"] = t.file;
        entry["goals"] = Goals(t, times.levels);
        entry["perLevel"] = PerLevel(t, times.levels);
        Json seeds = Json::array();
        for (const RunSummary& run : t.runs) {
            int32_t finished = 0;
            for (const LevelRow& row : run.levels) {
                finished += row.finished ? 1 : 0;
            }
            seeds.push_back({{"seed", run.seed},
                             {"levelsFinished", finished},
                             {"gameSeconds", run.gameSeconds},
                             {"firstLevelOf", FirstLevelOf(run)},
                             {"levels", SeedLevels(t.market, run)}});
        }
        entry["seeds"] = seeds;
        summary["tunings"].push_back(entry);

        Json plot;
        plot["label"] = t.label;
        Json perLevel = Json::array();
        for (const Json& level : entry["perLevel"]) {
            if (level.contains("meanSeconds")) {
                perLevel.push_back(level);
            }
        }
        plot["perLevel"] = perLevel;
        plot["runs"] = PlotRuns(t);
        plotData["configs"].push_back(plot);
    }
    if (!WriteText(folder / "summary.json", summary.dump(2) + "\n", error) ||
        !WriteText(folder / "plot-data.json", plotData.dump() + "\n", error) ||
        !DrawPlots(folder / "plot-data.json", folder, error)) {
        return false;
    }
    return WriteText(folder / "report.html", HtmlPage(summary, folder), error);
}

/*
 * Checks the loaded tables for values that are malformed, point at nothing or would leave the
 * player stuck, and collects a message for each problem instead of ending at the first. Run walks
 * the rows field by field with checks chosen by type, then goes through the areas of the game,
 * where rows are compared across tables. All of them read the same constant tables and add to one
 * problem list. The village part also simulates what a player can buy at each committee rank, and
 * its results feed the checks of the first days and the hidden tasks.
 */
#include "tools/table_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "tools/table_compiler.h"

namespace TableTools {
using namespace TolvaneConfig;

// Refuses a leading slash or backslash, a colon anywhere (a drive letter, for one) and a segment
// that is exactly "..", with either slash as separator. "a/../b" fails, while "a/..b" passes
// because its segment is "..b". The empty path passes.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\' || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        // After the last segment start is size + 1 and the loop ends. A trailing slash leaves
        // start equal to size, where substr still gives an empty segment instead of throwing.
        start = end + 1;
    }
    return true;
}

namespace {

// The value of an amount text: a number times 10000 to the power of its unit (none or N, W, Y, Z,
// then AA to ZZ); 0 when malformed (reported elsewhere).
double AmountValue(std::string_view text) {
    if (!IsAmountText(text)) return 0;
    std::size_t i = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    const double number = std::stod(std::string(text.substr(0, i)));
    // What follows the digits and dots is the unit. "3W" gives 3 times 10000, which is 30000, and
    // "5AA" gives 5 times 10000 to the power 4, which is 5e16. No unit or N matches no branch and
    // leaves the power at 0.
    const std::string_view unit = text.substr(i);
    int power = 0;
    if (unit == "W")
        power = 1;
    else if (unit == "Y")
        power = 2;
    else if (unit == "Z")
        power = 3;
    else if (unit.size() == 2)
        power = 4 + (unit[0] - 'A');
    return number * std::pow(10000.0, power);
}

// An amount for messages, e.g. "5.7e+05".
std::string Compact(double value) {
    char text[32];
    // Three significant digits keep the text short, so 32 characters hold even the largest double
    // with its sign and exponent.
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Holds the tables by reference, so they must outlive it. The problem list is public so that the
// caller can take it once Run is done.
class Checker {
public:
    explicit Checker(const TableConfig& t) : t_(t) {}

    std::vector<std::string> problems;

    void Fail(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

    // Walks every value of a row: rewards name items, sprites and paths stay inside the content,
    // amount texts parse.
    template <class T>
    void Walk(const T& value, const std::string& where) {
        // The branch is chosen at compile time from the type: lists recurse into their elements,
        // records into their fields, and amount texts and strings are the leaves. Other types,
        // such as numbers, match no branch and pass. The place grows on the way down, for example
        // "Policy row 2.rewardList[0]", and becomes the front of the message.
        if constexpr (IsList<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i) Walk(value[i], where + "[" + std::to_string(i) + "]");
        } else if constexpr (Record<T>) {
            if constexpr (std::is_same_v<T, RewardItem>) {
                // A single reward left at its defaults means "none".
                // The contest's second reward names the piece collection a piece is drawn from.
                const bool collection = where.rfind("ContestReward", 0) == 0 && where.ends_with(".rewards[1]");
                // The match works on the text of the place, such as "ContestReward row
                // 3.rewards[1]", so it depends on the format that Row, Fields and the list branch
                // build. This look-up stands before the test for default values, so a second
                // contest reward left at its defaults is reported too, unless a collection has
                // that id.
                if (collection && !t_.GetPieceCollectionBycollectionID(value.ItemID))
                    Fail(where, "no PieceCollection " + std::to_string(value.ItemID));
                if (!(value == RewardItem{})) {
                    if (!collection && !t_.GetItemByid(value.ItemID))
                        Fail(where, "no Item " + std::to_string(value.ItemID));
                    // This holds for a collection reward as well: its ItemID is exempt from the
                    // Item table, its number is not exempt from being above 0.
                    if (value.ItemNumber <= 0)
                        Fail(where, "reward number " + std::to_string(value.ItemNumber) + " is not above 0");
                }
            }
            if constexpr (std::is_same_v<T, AtlasStructure>) {
                // Both empty means no sprite and both filled means a whole one; only a half-filled
                // pair is reported.
                if (value.AtlasPath.empty() != value.SpriteName.empty())
                    Fail(where, "sprite needs both an atlas and a name");
            }
            Fields<T> visitor{*this, value, where};
            T::VisitFields(visitor);
        } else if constexpr (std::is_same_v<T, AmountText>) {
            if (!IsAmountText(value)) Fail(where, "malformed amount text \"" + value + "\"");
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Only texts that look like paths are tested, so plain text with a colon is left
            // alone. "wait..." is looked at for its two dots in a row but passes, since no segment
            // of it is exactly "..". "Assets/a:b.png" fails for its colon.
            const bool looksLikePath = value.rfind("Assets/", 0) == 0 || value.find("..") != std::string::npos ||
                                       (!value.empty() && value.front() == '/');
            if (looksLikePath && !IsSafeAssetPath(value))
                Fail(where, "asset path \"" + value + "\" leaves the content");
        }
    }

    template <class T>
    struct Fields {
        // The visitor only refers to the arguments of the Walk call that made it, so it must not
        // be kept beyond that call.
        Checker& c;
        const T& rec;
        const std::string& where;
        template <auto M>
        void Field(std::string_view name) {
            // The member pointer is a template argument, so Walk is instantiated with the field's
            // own type and can choose its branch by it.
            c.Walk(rec.*M, where + "." + std::string(name));
        }
    };

    void Run() {
        t_.ForEachTable([&](auto table) {
            // An empty table is a problem in itself. Several later checks loop over rows and would
            // find nothing to say about it.
            if (table.rows.empty()) Fail(std::string(table.name), "has no rows");
            for (std::size_t i = 0; i < table.rows.size(); ++i) Walk(table.rows[i], Row(table.name, i));
        });
        // The areas come after the general walk. AmountValue turns a malformed amount into 0, so
        // the growth checks can go on with a number while the walk has already named the bad text.
        Village();
        Policies();
        Services();
        Supervisors();
        Competitions();
        Daily();
        Live();
    }

private:
    static std::string Row(std::string_view table, std::size_t i) {
        // Rows are counted from 1 in messages: index 0 becomes "Building row 1".
        return std::string(table) + " row " + std::to_string(i + 1);
    }
    template <class Rows, class Pred>
    void Each(std::string_view table, const Rows& rows, Pred pred) {
        // The row is handed over as a reference to the element itself, not to a copy. The Rune
        // check relies on this to work out a row's index from its address.
        for (std::size_t i = 0; i < rows.size(); ++i) pred(rows[i], Row(table, i));
    }
    // A reference that may also be "none" (0 or -1).
    template <class Found>
    void Ref(const std::string& where, const char* field, int id, Found found, const char* target, bool noneAllowed) {
        // With noneAllowed, 0 and -1 pass without a look-up. Without it they are looked up like
        // other ids, so a required reference left at 0 is reported unless a row with id 0 exists.
        if (noneAllowed && (id == 0 || id == -1)) return;
        if (!found(id)) Fail(where + "." + field, "no " + std::string(target) + " " + std::to_string(id));
    }
    template <class... Lists>
    void SameLength(const std::string& where, const char* names, const Lists&... lists) {
        const std::size_t sizes[] = {lists.size()...};
        // The search finds the first pair of neighbours that differ, and if no neighbours differ
        // all lengths are equal. Lengths 3, 3, 2 are caught at the second pair.
        if (std::adjacent_find(std::begin(sizes), std::end(sizes), std::not_equal_to<>()) != std::end(sizes))
            Fail(where, std::string(names) + " differ in length");
    }

    void Village() {
        auto building = [&](int id) { return t_.GetBuildingByid(id) != nullptr; };
        Each("Building", t_.Building, [&](const BuildingDefine& r, const std::string& w) {
            Ref(w, "nextBuildID", r.nextBuildID, building, "Building", true);
            if (r.type == BuildingType::Committee && r.typeID != 20000)
                Fail(w + ".typeID", "the committee's type is 20000");
        });
        Each("BuildingInitInfo", t_.BuildingInitInfo, [&](const BuildingInitInfoDefine& r, const std::string& w) {
            // A slot may hold no building at the start, so 0 and -1 pass here.
            Ref(w, "ID", r.ID, building, "Building", true);
        });
        Each("ProductBuilding", t_.ProductBuilding, [&](const ProductBuildingDefine& r, const std::string& w) {
            Ref(w, "id", r.id, building, "Building", false);
            if (!(r.createGoldTime > 0)) Fail(w + ".createGoldTime", "must be above 0");
            if (r.goldStorageTime <= 0) Fail(w + ".goldStorageTime", "must be above 0");
        });
        // Levels of each building type run 1, 2, 3, ... in list order.
        std::map<int, int> lastLevel;
        Each("ProductBuildingLevel", t_.ProductBuildingLevel,
             [&](const ProductBuildingLevelDefine& r, const std::string& w) {
                 // A type seen for the first time starts at 0, so its first row must be level 1.
                 // Types may be mixed in the table, as each has its own count.
                 int& last = lastLevel[r.typeID];
                 if (r.currentLevel != last + 1)
                     Fail(w + ".currentLevel", "expected level " + std::to_string(last + 1));
                 // Counting goes on from the level found, not the one expected, so one gap gives
                 // one message: for 1, 2, 4, 5 only the 4 is reported, with level 3 expected.
                 last = r.currentLevel;
             });
        // Needs lastLevel filled by the loop above. It asks with count, which adds no entry for a
        // type without rows.
        Each("Building", t_.Building, [&](const BuildingDefine& r, const std::string& w) {
            if (r.type == BuildingType::Product && !lastLevel.count(r.typeID))
                Fail(w + ".typeID", "no ProductBuildingLevel rows of type " + std::to_string(r.typeID));
        });
        Each("IslandBuildingLevel", t_.IslandBuildingLevel,
             [&](const IslandBuildingLevelDefine& r, const std::string& w) {
                 Ref(
                     w, "nextLevelID", r.nextLevelID,
                     [&](int id) { return t_.GetIslandBuildingLevelByID(id) != nullptr; }, "IslandBuildingLevel", true);
             });
        Each("IslandBuildingInitInfo", t_.IslandBuildingInitInfo,
             [&](const IslandBuildingInitInfoDefine& r, const std::string& w) {
                 // A slot names an island building: the type of its IslandBuildingLevel rows.
                 Ref(
                     w, "ID", r.ID,
                     [&](int id) {
                         return std::any_of(t_.IslandBuildingLevel.begin(), t_.IslandBuildingLevel.end(),
                                            [id](const IslandBuildingLevelDefine& l) { return l.typeID == id; });
                     },
                     "IslandBuildingLevel type", false);
             });
        Each("IslandLevel", t_.IslandLevel, [&](const IslandLevelDefine& r, const std::string& w) {
            // The three lists are read side by side, one entry for each line of talk, so a shorter
            // one would leave a line without its partner.
            SameLength(w, "topic_front, names_front and names_front_ID", r.topic_front, r.names_front,
                       r.names_front_ID);
        });
        Each("SceneUnlockTalk", t_.SceneUnlockTalk, [&](const SceneUnlockTalkDefine& r, const std::string& w) {
            Ref(
                w, "nextTypeID", r.nextTypeID, [&](int id) { return t_.GetSceneUnlockTalkByTypeID(id) != nullptr; },
                "SceneUnlockTalk", true);
            for (int step : r.tutorialID)
                Ref(
                    w, "tutorialID", step, [&](int id) { return t_.GetTutorialConfigByID(id) != nullptr; },
                    "TutorialConfig", false);
            SameLength(w, "topic_front, names_front and names_front_ID", r.topic_front, r.names_front,
                       r.names_front_ID);
        });
        // A committee's Id is the key into four tables at once: its own, Typhon, TyphonPos and
        // Building. A rank missing from Typhon or TyphonPos gives one message naming both.
        for (const auto& c : t_.Committee) {
            const std::string w = "Committee " + std::to_string(c.Id);
            auto found = [&](int id) { return t_.GetTyphonByID(id) && t_.GetTyphonPosByID(id); };
            Ref(w, "Id", c.Id, found, "Typhon and TyphonPos", false);
            Ref(w, "Id", c.Id, building, "Building", false);
            // One position per build slot of the map.
            if (c.PbPos.size() != t_.BuildingInitInfo.size())
                Fail(w + ".PbPos",
                     "needs one position per build slot (" + std::to_string(t_.BuildingInitInfo.size()) + ")");
        }
        Each("Building", t_.Building, [&](const BuildingDefine& r, const std::string& w) {
            // The other direction of the check above: there each Committee row needs a building,
            // here each committee building needs its row.
            if (r.type == BuildingType::Committee && !t_.GetCommitteeById(r.id))
                Fail(w, "committee rank without a Committee row");
            // A nextBuildID that leads nowhere was reported at the top of this method, so only a
            // building that is found is compared. Both typeID and type must stay the same, or the
            // chain walks in VillageCanGrow would cross from one kind of building into another.
            if (r.nextBuildID > 0)
                if (const BuildingDefine* next = t_.GetBuildingByid(r.nextBuildID);
                    next && (next->typeID != r.typeID || next->type != r.type))
                    Fail(w + ".nextBuildID", "leads to a building of another kind");
        });
        VillageCanGrow();
        Each("IslandBuildingLevel", t_.IslandBuildingLevel,
             [&](const IslandBuildingLevelDefine& r, const std::string& w) {
                 // Type 300 at level 2, for example, must have ID 302.
                 if (r.ID != r.typeID + r.currentLevel) Fail(w + ".ID", "must be typeID + currentLevel");
             });
        // Starting at -1 lets the first row cost 0. The rise must be strict: with 0, 100, 100 the
        // third row is reported.
        int lastCost = -1;
        Each("IslandLevel", t_.IslandLevel, [&](const IslandLevelDefine& r, const std::string& w) {
            if (r.currentLevel == 1 && r.cost != 0) Fail(w + ".cost", "level 1 costs nothing");
            if (r.cost <= lastCost) Fail(w + ".cost", "the cumulative cost must rise with the level");
            lastCost = r.cost;
        });
        // A missing row is reported by Services, so here only the contents of an existing one are
        // tested. More values than ranks are allowed; with 5 ranks, 4 values fail and 6 pass.
        if (const GeneralDefine* g = t_.GetGeneralByGeneral_Type(GeneralType::ConnectingClick)) {
            std::size_t ranks = std::count_if(t_.Building.begin(), t_.Building.end(), [](const BuildingDefine& b) {
                return b.type == BuildingType::Committee;
            });
            if (g->floatList_Arg0.size() < ranks)
                Fail("General ConnectingClick.floatList_Arg0",
                     "needs one value per committee level (" + std::to_string(ranks) + ")");
        }
        if (const GeneralDefine* g = t_.GetGeneralByGeneral_Type(GeneralType::UnlockPVE))
            if (!IsAmountText(g->String_Arg0)) Fail("General UnlockPVE.String_Arg0", "malformed amount text");
    }

    // The village can be played to its end: every product chain has a stage to transform into
    // (a chain of one stage is at its highest level before it is founded), its stars fit in its
    // level rows, and every committee rank asks no more product buildings than the ranks
    // before it let the player found.
    // The village can grow to its last rank. Walking the committee ranks from the first: at each
    // committee level the player may found and raise every product level whose committee gate it
    // meets, as far as its stage chain takes upgrades, each as soon as the GDP bought so far meets
    // the level's own GDP limit. What that reaches (the founded buildings and the GDP) must meet
    // the next rank's gates. Gold is left out: every building earns, so any price is met in time.
    void VillageCanGrow() {
        // Three sums for each building type: its level rows, its stages, and the stars needed to
        // leave every stage that has a next one. The last stage adds no stars because nothing
        // follows it.
        std::map<int, int> levelRows, stages, starsBeforeLast;
        for (const auto& r : t_.ProductBuildingLevel) ++levelRows[r.typeID];
        for (const auto& r : t_.Building) {
            if (r.type != BuildingType::Product) continue;
            ++stages[r.typeID];
            if (r.nextBuildID > 0)
                if (const auto* pb = t_.GetProductBuildingByid(r.id)) starsBeforeLast[r.typeID] += pb->needStars;
        }
        for (const auto& [type, n] : stages) {
            const std::string w = "Building type " + std::to_string(type);
            if (n < 2) Fail(w, "a product chain needs at least two stages");
            // A chain whose stages need 5 and 10 stars before the last one needs 15 level rows.
            // Reading with brackets also gives a type without stars an entry of 0, which becomes a
            // cap of 0 below, so its levels are never bought in the simulation.
            if (starsBeforeLast[type] > levelRows[type])
                Fail(w, "its stars need more levels than its ProductBuildingLevel rows");
        }
        // The highest level of each type: the game's one level cap, and no upgrade in the last stage.
        const int lvMax = t_.ProductBuildingLevel.empty() ? 0 : levelRows[t_.ProductBuildingLevel.front().typeID];
        std::map<int, int> cap;
        // With a level cap of 20, a type with 15 stars before its last stage stops at 15, and one
        // with 30 stops at 20.
        for (const auto& [type, stars] : starsBeforeLast) cap[type] = std::min(lvMax, stars);

        std::vector<const BuildingDefine*> ranks;
        // The chain is followed through nextBuildID from the lowest rank. The size limit ends the
        // walk when the chain loops back on itself: with 3 buildings at most 4 entries are
        // collected. A link to a building that does not exist ends it too.
        for (const BuildingDefine* r = FirstCommitteeRank(); r && ranks.size() <= t_.Building.size();
             r = r->nextBuildID > 0 ? t_.GetBuildingByid(r->nextBuildID) : nullptr)
            ranks.push_back(r);
        // Without a committee rank there is nothing to simulate, so the checks of the first days
        // and the hidden tasks, called at the end of this method, are skipped as well.
        if (ranks.empty()) return;
        for (std::size_t i = 0; i + 1 < ranks.size(); ++i) {
            // The gates of a rank are measured against what the rank before it allows, because the
            // player stands at that one when asking for the next. Asking exactly what can be
            // reached passes, as both comparisons are strict.
            const Growth g = GrowAt(ranks[i]->buildLevel, cap);
            const BuildingDefine& next = *ranks[i + 1];
            const std::string w = "Building " + std::to_string(next.id);
            const std::string by = "rank " + std::to_string(ranks[i]->id) + " lets the player ";
            if (next.transformationLimit > g.founded)
                Fail(w + ".transformationLimit",
                     "asks more product buildings than " + by + "found (" + std::to_string(g.founded) + ")");
            if (AmountValue(next.gdpLimit) > g.gdp)
                Fail(w + ".gdpLimit",
                     "asks " + next.gdpLimit + " GDP, more than " + by + "reach (" + Compact(g.gdp) + ")");
        }
        // At the last rank every level, every function building and every milestone is in reach.
        const int top = ranks.back()->buildLevel;
        // Growth at the last rank is the most the village can have. It is used twice below, for
        // the levels and for the GDP of the scene talks.
        const Growth g = GrowAt(top, cap);
        for (std::size_t i = 0; i < t_.ProductBuildingLevel.size(); ++i) {
            const auto& r = t_.ProductBuildingLevel[i];
            const auto it = cap.find(r.typeID);
            // Levels above the type's cap are passed over, since the chain does not let the player
            // raise a building that far at any rank. A type without a cap has no product building
            // at all.
            if (it == cap.end() || r.currentLevel > it->second) continue;
            const auto bought = g.levels.find(r.typeID);
            // The highest level bought stands for all levels below it, because GrowAt buys them in
            // order.
            if (bought == g.levels.end() || bought->second < r.currentLevel)
                Fail(Row("ProductBuildingLevel", i), "level " + std::to_string(r.currentLevel) + " of type " +
                                                         std::to_string(r.typeID) + " is never reached (unlocklimt " +
                                                         std::to_string(r.unlocklimt) + ", GDPLimit " + r.GDPLimit +
                                                         ")");
        }
        Each("Building", t_.Building, [&](const BuildingDefine& r, const std::string& w) {
            // For these two types transformationLimit is compared as a committee level, while for
            // the committee ranks above it is a number of founded buildings. The GDP gate is then
            // measured at that same level, not at the last rank, so the building must be
            // affordable as soon as its level is reached.
            if (r.type != BuildingType::ECom && r.type != BuildingType::Merchants) return;
            if (r.transformationLimit > top)
                Fail(w + ".transformationLimit", "asks a committee level above the last rank");
            else if (AmountValue(r.gdpLimit) > GrowAt(r.transformationLimit, cap).gdp)
                Fail(w + ".gdpLimit",
                     "asks " + r.gdpLimit + " GDP, more than its committee level lets the player reach");
        });
        Each("SceneUnlockTalk", t_.SceneUnlockTalk, [&](const SceneUnlockTalkDefine& r, const std::string& w) {
            if (AmountValue(r.limitGDP) > g.gdp)
                Fail(w + ".limitGDP",
                     "asks " + r.limitGDP + " GDP, more than the village ever reaches (" + Compact(g.gdp) + ")");
        });
        // Both need the finished list of ranks, and the first also needs the caps, so they run
        // last.
        OpenInTheFirstDays(ranks, cap);
        HiddenTasksHaveTheirRanks(ranks);
    }

    // The features of a player's first days open by the committee's sixth rank, which a player
    // reaches in about a day of short sessions: the charm city (its tab and its season), the egg
    // and the island (its committee rank, its PVE point and its GDP). Each GDP gate must be met
    // with what that rank lets the village reach, and before the GDP the next rank asks.
    static constexpr int kFirstDaysRank = 6;
    void OpenInTheFirstDays(const std::vector<const BuildingDefine*>& ranks, const std::map<int, int>& cap) {
        // With fewer than six ranks there is no sixth to measure against, and the check does
        // nothing.
        if (static_cast<int>(ranks.size()) < kFirstDaysRank) return;
        // Ranks are counted from 1 and the list from 0, so the sixth rank is entry 5 and the
        // seventh is entry 6.
        double limit = GrowAt(ranks[kFirstDaysRank - 1]->buildLevel, cap).gdp;
        // The tighter of two limits counts. If the sixth rank lets the village reach 8e5 GDP but
        // the seventh asks only 5e5, a gate of 6e5 would open after the next rank and is reported.
        if (static_cast<int>(ranks.size()) > kFirstDaysRank)
            limit = std::min(limit, AmountValue(ranks[kFirstDaysRank]->gdpLimit));
        // The number is compared, while the text only goes into the message, so an amount appears
        // there as it is written in the table. A gate equal to the limit passes.
        auto gate = [&](const std::string& w, double gdp, const std::string& text) {
            if (gdp > limit) Fail(w, "asks " + text + " GDP, more than the first days reach (" + Compact(limit) + ")");
        };
        // A missing General row is reported by Services, so its gates are skipped here without a
        // message. The same holds for the island below.
        if (const GeneralDefine* city = t_.GetGeneralByGeneral_Type(GeneralType::CharmCity)) {
            gate("General CharmCity.Int_Arg0", city->Int_Arg0, std::to_string(city->Int_Arg0));
            gate("General CharmCity.Int_Arg1", city->Int_Arg1, std::to_string(city->Int_Arg1));
        }
        if (!t_.Egg.empty()) gate("Egg row 1.limitGDP", AmountValue(t_.Egg.front().limitGDP), t_.Egg.front().limitGDP);
        if (const GeneralDefine* island = t_.GetGeneralByGeneral_Type(GeneralType::IslandUnlock)) {
            const std::string w = "General IslandUnlock";
            if (!IsAmountText(island->String_Arg0))
                Fail(w + ".String_Arg0", "malformed amount text");
            else
                gate(w + ".String_Arg0", AmountValue(island->String_Arg0), island->String_Arg0);
            // Only the first two entries are read. Without this test a short list would be read
            // past its end.
            if (island->intList_Arg0.size() < 2) {
                Fail(w + ".intList_Arg0", "needs the committee rank and the PVE point to pass");
            } else {
                const BuildingDefine* rank = t_.GetBuildingByid(island->intList_Arg0[0]);
                // A building that exists but is of another type is refused like one that does not
                // exist. The branch below compares buildLevel with the number of a rank, so it
                // relies on levels counting the ranks from 1.
                if (!rank || rank->type != BuildingType::Committee)
                    Fail(w + ".intList_Arg0[0]", "is no committee rank");
                else if (rank->buildLevel > kFirstDaysRank)
                    Fail(w + ".intList_Arg0[0]", "asks a committee rank after the first days");
                const int point = island->intList_Arg0[1];
                const auto pve =
                    std::find_if(t_.PVE.begin(), t_.PVE.end(), [&](const PVEDefine& p) { return p.ID == point; });
                // The point's target is an amount text and is held against the same limit as the
                // other gates, because the island stays shut until that point is passed.
                if (pve == t_.PVE.end())
                    Fail(w + ".intList_Arg0[1]", "no PVE point " + std::to_string(point));
                else
                    gate(w + ".intList_Arg0[1]", AmountValue(pve->Target),
                         "PVE point " + std::to_string(point) + "'s " + pve->Target);
            }
        }
    }

    // The hidden tasks fail once the committee outgrows them: task k shows from rank k (the first
    // at once) and fails at rank k + 2. Each of those ranks must exist, and the rank it fails at
    // must ask more GDP than the one before it, so the task has a stretch of the game to be found in.
    void HiddenTasksHaveTheirRanks(const std::vector<const BuildingDefine*>& ranks) {
        // Task 1 fails at rank 3, task 2 at rank 4 and task 3 at rank 5, so the committee needs at
        // least five ranks. Daily asks for a fourth task too, which has no such limit here.
        for (int task = 1; task <= 3; ++task) {
            const int fails = task + 2;
            const std::string w = "HideTask." + std::to_string(task);
            if (static_cast<int>(ranks.size()) < fails) {
                Fail(w, "fails at committee rank " + std::to_string(fails) + ", which the committee does not have");
                // Without the rank there is no GDP to compare, and reading it below would go past
                // the end of the list.
                continue;
            }
            // For task 2 these are ranks 4 and 3, entries 3 and 2 of the list. Equal GDP gates
            // fail as well, because the task would then have no stretch between them.
            const BuildingDefine& last = *ranks[static_cast<std::size_t>(fails - 1)];
            const BuildingDefine& before = *ranks[static_cast<std::size_t>(fails - 2)];
            if (AmountValue(last.gdpLimit) <= AmountValue(before.gdpLimit))
                Fail(w, "fails at rank " + std::to_string(last.id) + ", which asks no more GDP than rank " +
                            std::to_string(before.id) + ": no time to find it");
        }
    }

    // What the village has at one committee level: the GDP of all levels bought, the number of
    // building types with at least level 1, and the level each type got to.
    struct Growth {
        double gdp = 0;
        int founded = 0;
        std::map<int, int> levels;  // type -> highest level bought
    };

    // Everything bought that the committee level allows, GDP limits met as the GDP grows.
    Growth GrowAt(int committeeLevel, const std::map<int, int>& cap) const {
        std::map<int, std::vector<const ProductBuildingLevelDefine*>> rows;
        // The rows of each type keep their table order, so the entry at index n is taken as level
        // n + 1. That holds when the levels are listed 1, 2, 3, which Village checks.
        for (const auto& r : t_.ProductBuildingLevel) rows[r.typeID].push_back(&r);
        Growth g;
        // One pass is not enough, since GDP from one type can open a level of another. If type 1
        // buys a level for 50 GDP and stops at a limit of 80, and type 2 then adds 40, the sum of
        // 90 opens the level of type 1 in the next pass. The loop ends with a pass that buys
        // nothing, which must come because each type has a finite list.
        for (bool bought = true; bought;) {
            bought = false;
            for (auto& [type, list] : rows) {
                int& level = g.levels[type];
                const auto c = cap.find(type);
                // A type without a cap gets 0 and is never founded here, even if it has level
                // rows.
                const int highest = c == cap.end() ? 0 : c->second;
                while (level < highest && level < static_cast<int>(list.size())) {
                    const auto& next = *list[static_cast<std::size_t>(level)];
                    // The type waits for the next pass. Its GDP limit may be met by then, but its
                    // committee gate cannot change within one call. Levels are bought strictly in
                    // order, so a closed one also holds back those after it.
                    if (next.unlocklimt > committeeLevel || AmountValue(next.GDPLimit) > g.gdp) break;
                    // Added only after the test, so a level cannot count its own GDP towards its
                    // own limit.
                    g.gdp += AmountValue(next.GDPAddition);
                    ++level;
                    bought = true;
                }
            }
        }
        // A comparison adds 0 or 1. Types that bought nothing are in the map as well, with level
        // 0, so its size would count too many.
        for (const auto& [type, level] : g.levels) g.founded += level >= 1;
        return g;
    }

    // The start of the chain is the committee building with the lowest buildLevel, whatever its
    // place in the table. On a tie the one listed first wins, and without any committee building
    // the result is null.
    const BuildingDefine* FirstCommitteeRank() const {
        const BuildingDefine* first = nullptr;
        for (const auto& r : t_.Building)
            if (r.type == BuildingType::Committee && (!first || r.buildLevel < first->buildLevel)) first = &r;
        return first;
    }

    // Every policy costs diamonds and its first reward decides its kind: a ratio or minutes of income.
    void Policies() {
        Each("Policy", t_.Policy, [&](const PolicyDefine& r, const std::string& w) {
            if (r.cost <= 0) Fail(w + ".cost", "must be above 0");
            // An empty reward list and an unknown item both end as null, so the test below reports
            // either one without reading the item.
            const ItemDefine* first = r.rewardList.empty() ? nullptr : t_.GetItemByid(r.rewardList.front().ItemID);
            if (!first || (first->itemTypeID != ItemType::Ratio && first->itemTypeID != ItemType::Income))
                Fail(w + ".rewardList", "the first reward must be an item of type Ratio or Income");
        });
    }

    void Services() {
        // The loop runs over the enum, not the table, so a request type added to the enum is
        // reported until it has a row with an address. The General rows below are checked in the
        // same way.
        for (const auto& e : EnumEntries<RequestType>()) {
            const auto* row = t_.GetHttpRequestCfgByrequestType(static_cast<RequestType>(e.value));
            if (!row || row->address.empty()) Fail("HttpRequestCfg", "no address for " + std::string(e.name));
        }
        // Tests only a row that exists; the loop above has already reported a missing one.
        if (const auto* time = t_.GetHttpRequestCfgByrequestType(RequestType::ServerTime);
            time && time->apiVersion.empty())
            Fail("HttpRequestCfg ServerTime.apiVersion", "is empty");
        for (const auto& e : EnumEntries<GeneralType>())
            if (!t_.GetGeneralByGeneral_Type(static_cast<GeneralType>(e.value)))
                Fail("General", "no row for " + std::string(e.name));
        if (const AdvertiseDefine* offline = t_.GetAdvertiseByid(AdsInfoType::Offline)) {
            // Equal times fail too, as they would leave no span between the shortest and the
            // longest time.
            if (!(offline->Arg2 > offline->Arg3))
                Fail("Advertise Offline", "the longest offline time (Arg2) must exceed the shortest (Arg3)");
        } else {
            Fail("Advertise", "no row for Offline");
        }
        std::set<int> counters;
        Each("Counter", t_.Counter, [&](const CounterDefine& r, const std::string& w) {
            // insert reports failure when the kind is already in the set, so the second row of a
            // pair is the one named.
            if (!counters.insert(r.typeID).second) Fail(w + ".typeID", "counter kind given twice");
            if (r.totalCount <= 0) Fail(w + ".totalCount", "must be above 0");
        });
        Each("TutorialConfig", t_.TutorialConfig, [&](const TutorialConfigDefine& r, const std::string& w) {
            auto step = [&](int id) { return t_.GetTutorialConfigByID(id) != nullptr; };
            Ref(w, "nextID", r.nextID, step, "TutorialConfig", true);
            Ref(w, "recovery", r.recovery, step, "TutorialConfig", true);
        });
        Each("Item", t_.Item, [&](const ItemDefine& r, const std::string& w) {
            // mapID points into a different table for each of these item types. For the rest it is
            // not checked, so a new type that uses mapID needs its own case here.
            switch (r.itemTypeID) {
                case ItemType::Supervisor:
                    Ref(
                        w, "mapID", r.mapID, [&](int id) { return t_.GetSupervisorByid(id) != nullptr; }, "Supervisor",
                        false);
                    break;
                case ItemType::Specialty:
                    Ref(
                        w, "mapID", r.mapID, [&](int id) { return t_.GetSpecialtyByitemID(id) != nullptr; },
                        "Specialty", false);
                    break;
                case ItemType::Title:
                    Ref(
                        w, "mapID", r.mapID, [&](int id) { return t_.GetTitleConfigByid(id) != nullptr; },
                        "TitleConfig", false);
                    break;
                case ItemType::LiveProp:
                    Ref(
                        w, "mapID", r.mapID, [&](int id) { return t_.GetLivePropsByitemID(id) != nullptr; },
                        "LiveProps", false);
                    break;
                default:
                    break;
            }
        });
        // These ids come from the enum rather than from a table, so no reference check would
        // notice if their items were gone.
        for (int id : {int(PropertyDefine::Gold), int(PropertyDefine::Diamond), int(PropertyDefine::GDP)})
            if (!t_.GetItemByid(id)) Fail("Item", "no currency item " + std::to_string(id));
    }

    void Supervisors() {
        auto supervisor = [&](int id) { return t_.GetSupervisorByid(id) != nullptr; };
        auto item = [&](int id) { return t_.GetItemByid(id) != nullptr; };
        Each("Supervisor", t_.Supervisor, [&](const SupervisorDefine& r, const std::string& w) {
            Ref(w, "pieceID", r.pieceID, item, "Item", false);
        });
        std::map<int, int> lastLevel;
        Each("SupervisorLevel", t_.SupervisorLevel, [&](const SupervisorLevelDefine& r, const std::string& w) {
            Ref(w, "id", r.id, supervisor, "Supervisor", false);
            if (r.diamondCost <= 0 || r.pieceInterval <= 0) Fail(w, "diamondCost and pieceInterval must be above 0");
            // The pieces that reach this level: a level no cost reaches could never be had.
            if (r.upgradeCost <= 0) Fail(w + ".upgradeCost", "must be above 0");
            // Levels are counted as for the product buildings: each supervisor starts at 0 and
            // must go up by one in table order. An unknown id is counted as well, but its
            // reference has been reported above.
            int& last = lastLevel[r.id];
            if (r.level != last + 1) Fail(w + ".level", "expected level " + std::to_string(last + 1));
            last = r.level;
        });
        for (const auto& s : t_.Supervisor)
            if (!lastLevel.count(s.id)) Fail("Supervisor " + std::to_string(s.id), "has no SupervisorLevel rows");
        Each("SupervisorSkin", t_.SupervisorSkin, [&](const SupervisorSkinDefine& r, const std::string& w) {
            Ref(w, "id", r.id, supervisor, "Supervisor", false);
        });
        // Every supervisor has its skins in the order normal, swim, suit.
        for (const auto& s : t_.Supervisor) {
            std::vector<skinType> kinds;
            // The skins are gathered in table order and compared as a whole list, so a wrong
            // order, a missing skin and one given twice all fail. Rows of other supervisors may
            // stand in between.
            for (const auto& k : t_.SupervisorSkin)
                if (k.id == s.id) kinds.push_back(k.skinType);
            if (kinds != std::vector<skinType>{skinType::normal, skinType::swim, skinType::suit})
                Fail("SupervisorSkin of supervisor " + std::to_string(s.id),
                     "needs normal, swim and suit in this order");
        }
        // The nine charms, in order: the first six count up, the last three reach a point.
        if (t_.Rune.size() != 9) Fail("Rune", "needs exactly 9 charms");
        Each("Rune", t_.Rune, [&](const RuneDefine& r, const std::string& w) {
            // The index comes from the row's address, which works because Each passes references
            // into this very vector. Order counts from 0, so the first charm has Order 0 and the
            // ninth has 8, while the message gives rows 1 to 9.
            const std::size_t i = std::size_t(&r - t_.Rune.data());
            if (r.Order != int(i)) Fail(w + ".Order", "charms are listed in order");
            if (r.Target != (i < 6 ? TargetType::Add : TargetType::Point))
                Fail(w + ".Target", i < 6 ? "must be Add" : "must be Point");
            if (r.TargetNum <= 0) Fail(w + ".TargetNum", "must be above 0");
            // The combined charm counts the claims of the other eight.
            if (i == 0 && r.TargetNum > 8) Fail(w + ".TargetNum", "the combined charm counts at most 8 claims");
            Ref(w, "ID", r.ID, item, "Item", false);
        });
        Each("MerchantsBuilding", t_.MerchantsBuilding, [&](const MerchantsBuildingDefine& r, const std::string& w) {
            for (int e : r.enterprises)
                Ref(
                    w, "enterprises", e, [&](int id) { return t_.GetMerchantEnterpriseByid(id) != nullptr; },
                    "MerchantEnterprise", false);
        });
        Each("MerchantEnterprise", t_.MerchantEnterprise, [&](const MerchantEnterpriseDefine& r, const std::string& w) {
            // 1800 is above 0 and passes this test, but it is only half an hour, so the next one
            // reports it.
            if (r.createTime <= 0) Fail(w + ".createTime", "must be above 0");
            // The windows show the hourly output over the whole hours of production.
            if (r.createTime < 3600) Fail(w + ".createTime", "must be at least an hour (3600)");
            // Min equal to Max passes and makes a fixed price.
            if (r.BidPricelimit.Min > r.BidPricelimit.Max) Fail(w + ".BidPricelimit", "Min must not exceed Max");
            if (r.BidPriceLower <= 0) Fail(w + ".BidPriceLower", "must be above 0");
        });
        Each("Specialty", t_.Specialty, [&](const SpecialtyDefine& r, const std::string& w) {
            Ref(w, "itemID", r.itemID, item, "Item", false);
            // buildingID is the id of one stage with a ProductBuilding row, not the typeID that
            // the stages of a chain share.
            Ref(
                w, "buildingID", r.buildingID, [&](int id) { return t_.GetProductBuildingByid(id) != nullptr; },
                "product stage", false);
            if (r.price <= 0) Fail(w + ".price", "must be above 0");
        });
        Each("LiveProps", t_.LiveProps,
             [&](const LivePropsDefine& r, const std::string& w) { Ref(w, "itemID", r.itemID, item, "Item", false); });
        Each("EComBuilding", t_.EComBuilding, [&](const EComBuildingDefine& r, const std::string& w) {
            if (r.Capacity <= 0) Fail(w + ".Capacity", "must be above 0");
        });
    }

    void Competitions() {
        Each("PVE", t_.PVE, [&](const PVEDefine& r, const std::string& w) {
            Ref(
                w, "TypeID", r.TypeID, [&](int id) { return t_.GetPVETypeByTypeID(id) != nullptr; }, "PVEType", false);
            // Each PVE point has two talks, one before and one after, and the lists of each are
            // compared among themselves. The two talks may differ in length.
            SameLength(w, "topic_front, names_front and names_front_ID", r.topic_front, r.names_front,
                       r.names_front_ID);
            SameLength(w, "topic_front_end, names_front_end and names_front_end_ID", r.topic_front_end,
                       r.names_front_end, r.names_front_end_ID);
        });
        auto person = [&](int id) { return t_.GetPlotPeopleByID(id) != nullptr; };
        Each("Plot", t_.Plot, [&](const PlotDefine& r, const std::string& w) {
            SameLength(w, "topic, names and namesID", r.topic, r.names, r.namesID);
            SameLength(w, "topic_front, names_front and names_front_ID", r.topic_front, r.names_front,
                       r.names_front_ID);
            for (int id : r.namesID) Ref(w, "namesID", id, person, "PlotPeople", false);
            for (int id : r.names_front_ID) Ref(w, "names_front_ID", id, person, "PlotPeople", false);
            // The trigger id counts only when isTrigger is set; otherwise whatever it holds is
            // ignored.
            if (r.tutorialNode.isTrigger)
                Ref(
                    w, "tutorialNode.triggerID", r.tutorialNode.triggerID,
                    [&](int id) { return t_.GetTutorialConfigByID(id) != nullptr; }, "TutorialConfig", false);
        });
        // A building's talk must be one the story plays as a building talk (1001 to 49999), or the
        // reward it holds back would wait for a talk that never comes.
        Each("Building", t_.Building, [&](const BuildingDefine& r, const std::string& w) {
            if (r.triggerPlotID == 0) return;
            // Both ends are excluded: 1000 and 50000 fail, 1001 and 49999 go on to the look-up in
            // the Plot table.
            if (r.triggerPlotID <= 1000 || r.triggerPlotID >= 50000)
                Fail(w + ".triggerPlotID", "building talks are 1001 to 49999, not " + std::to_string(r.triggerPlotID));
            else
                Ref(
                    w, "triggerPlotID", r.triggerPlotID, [&](int id) { return t_.GetPlotByID(id) != nullptr; }, "Plot",
                    false);
        });
        Each("BeautyContest", t_.BeautyContest, [&](const BeautyContestDefine& r, const std::string& w) {
            if (!(r.strikeInterval > 0)) Fail(w + ".strikeInterval", "must be above 0");
            if (r.time <= 0) Fail(w + ".time", "must be above 0");
        });
        // Presents are popularity items; a gun takes popularity, so its power is below 0.
        Each("Present", t_.Present, [&](const PresentDefine& r, const std::string& w) {
            const auto* item = t_.GetItemByid(r.id);
            // The null test comes first, so an id without an item is reported here and its type is
            // not read.
            if (!item || item->itemTypeID != ItemType::Popularity) Fail(w + ".id", "must be a popularity item");
            if (r.value <= 0) Fail(w + ".value", "must be above 0");
        });
        Each("ContestComboLevel", t_.ContestComboLevel, [&](const ContestComboLevelDefine& r, const std::string& w) {
            if (r.power >= 0) Fail(w + ".power", "must be below 0");
        });
        Each("PieceCollection", t_.PieceCollection, [&](const PieceCollectionDefine& r, const std::string& w) {
            for (int p : r.pieces)
                Ref(
                    w, "pieces", p, [&](int id) { return t_.GetItemByid(id) != nullptr; }, "Item", false);
        });
    }

    void Daily() {
        int chance = 0;
        for (const auto& r : t_.LuckDraw) chance += r.probability;
        // The sum must be exactly 100: chances of 50, 30 and 15 give 95 and are reported. An empty
        // table would add up to 0, but Run has already reported it, so it is left out.
        if (!t_.LuckDraw.empty() && chance != 100)
            Fail("LuckDraw", "chances add up to " + std::to_string(chance) + ", not 100");
        // Sign-in sheets: each holds its seven days in order; the first week's sheet 0 starts the
        // run and a sheet above 100 ends it (it repeats), so the sequence never runs dry.
        std::map<int, std::vector<int>> sheets;
        for (const auto& r : t_.SignInConfig) sheets[r.id].push_back(r.day);
        // The days are compared in table order, so 1, 2, 4, 3, 5, 6, 7 fails just as a missing or
        // doubled day does.
        for (const auto& [id, days] : sheets)
            if (days != std::vector<int>{1, 2, 3, 4, 5, 6, 7})
                Fail("SignInConfig." + std::to_string(id), "needs the days 1 to 7 in order");
        if (!sheets.count(0)) Fail("SignInConfig", "needs the first week's sheet 0");
        // The map is sorted by sheet id, so its last entry has the highest. A sheet 100 is not
        // enough; 101 is.
        if (sheets.empty() || sheets.rbegin()->first <= 100) Fail("SignInConfig", "needs a repeating sheet above 100");
        Each("SignInConfig", t_.SignInConfig, [&](const SignInConfigDefine& r, const std::string& w) {
            if (r.rewardList.empty())
                Fail(w + ".rewardList", "needs the day's reward");
            else if (r.rewardList.front().ItemID != r.itemID)
                Fail(w + ".itemID", "must be the first reward's item");
            for (const auto& item : r.rewardList) {
                Ref(
                    w, "rewardList", item.ItemID, [&](int id) { return t_.GetItemByid(id) != nullptr; }, "Item", false);
                if (item.ItemNumber <= 0) Fail(w + ".rewardList", "amounts must be above 0");
            }
        });
        // Daily tasks: cycle days 1 to 5, one row per kind and day (the day's counts are kept by
        // kind), each row shows its first reward's amount.
        std::set<std::pair<int, int>> taskKinds;
        Each("TaskConfig", t_.TaskConfig, [&](const TaskConfigDefine& r, const std::string& w) {
            if (r.day < 1 || r.day > 5) Fail(w + ".day", "must be a cycle day 1 to 5");
            // Day and kind together form the key: the same kind may come back on another day, but
            // not twice on one day.
            if (!taskKinds.insert({r.day, static_cast<int>(r.typeID)}).second)
                Fail(w + ".typeID", "a second row of this kind on day " + std::to_string(r.day));
            if (r.completeNumber <= 0) Fail(w + ".completeNumber", "must be above 0");
            if (r.rewardList.empty()) Fail(w + ".rewardList", "needs the task's reward");
            for (const auto& item : r.rewardList) {
                Ref(
                    w, "rewardList", item.ItemID, [&](int id) { return t_.GetItemByid(id) != nullptr; }, "Item", false);
                if (item.ItemNumber <= 0) Fail(w + ".rewardList", "amounts must be above 0");
            }
        });
        // The set holds every day that has at least one row. The test above keeps days within 1 to
        // 5, and this one finds a day among them that was left out.
        for (int day = 1; day <= 5; ++day)
            if (std::none_of(taskKinds.begin(), taskKinds.end(), [&](const auto& k) { return k.first == day; }))
                Fail("TaskConfig", "needs tasks on day " + std::to_string(day));
        // Hidden tasks: the chain of four, each with somewhere to search.
        for (int id = 1; id <= 4; ++id) {
            const auto* row = t_.GetHideTaskByhideTaskID(id);
            if (!row)
                Fail("HideTask", "needs the task " + std::to_string(id));
            else if (row->taskPos.empty())
                Fail("HideTask." + std::to_string(id) + ".taskPos", "needs a position");
        }
        if (t_.GiftPacks.size() != 3) Fail("GiftPacks", "needs the three timed packs");
        Each("GiftPacks", t_.GiftPacks, [&](const GiftPacksDefine& r, const std::string& w) {
            // Only the number of values is tested here, not whether they make a valid time of day.
            if (r.time.size() != 4) Fail(w + ".time", "needs a start and an end as hour and minute (4 values)");
            if (r.rewardList.size() != 3) Fail(w + ".rewardList", "needs the pack's three rewards");
        });
        Each("Egg", t_.Egg, [&](const EggDefine& r, const std::string& w) {
            if (r.interval <= 0) Fail(w + ".interval", "must be above 0");
            // The egg has pictures and day labels for seven days.
            if (r.ishatchCount < 1 || r.ishatchCount > 7) Fail(w + ".ishatchCount", "must be 1 to 7");
            if (r.rewards.empty()) Fail(w + ".rewards", "needs the pig's daily reward");
            for (const auto& item : r.rewards) {
                // As with the sign-in days, a default reward is not taken as "none" here.
                Ref(
                    w, "rewards", item.ItemID, [&](int id) { return t_.GetItemByid(id) != nullptr; }, "Item", false);
                if (item.ItemNumber <= 0) Fail(w + ".rewards", "amounts must be above 0");
            }
            SameLength(w, "topic_front, heads_front, heads_front_ID and names_front", r.topic_front, r.heads_front,
                       r.heads_front_ID, r.names_front);
        });
    }

    // The live stream draws its comments, names, colours and anchor lines at random from the
    // Lines rows of each kind, gives every stock kind its own caption, and offers the three
    // strategies of its General row.
    void Live() {
        // The lists point into the Lines table and keep its order, so they hold only while the
        // tables stay unchanged.
        std::map<LinesType, std::vector<const LinesDefine*>> lines;
        for (const auto& r : t_.Lines) lines[r.LineType].push_back(&r);
        // Reading with brackets creates an empty list for a kind without rows, so a missing kind
        // is found by the same test.
        for (LinesType kind : {LinesType::Barrage, LinesType::UsrName, LinesType::Color, LinesType::Live})
            if (lines[kind].empty()) Fail("Lines", "needs a row of kind " + EnumText(kind));
        // Only the number is compared: with 12 specialties there must be 12 captions or more, and
        // which caption belongs to which is not checked.
        if (lines[LinesType::LiveSpecialty].size() < t_.Specialty.size())
            Fail("Lines", "needs a LiveSpecialty caption for each of the " + std::to_string(t_.Specialty.size()) +
                              " specialties");
        // A comment line holds 12 characters; the viewer's name and its separator start the first.
        constexpr std::size_t kCommentLine = 12;
        for (const auto* r : lines[LinesType::UsrName])
            if (CodePoints(r->LineEntry) + 1 >= kCommentLine)
                Fail("Lines " + std::to_string(r->typeID), "a viewer name must be shorter than a comment line");
        for (const auto* r : lines[LinesType::Color]) {
            const std::string& c = r->LineEntry;
            // The size is tested first, so the first character and the range after it exist when
            // they are read. "#FFAA00" passes, "#FA0" fails by its size. The cast is needed
            // because isxdigit is undefined for a negative char.
            const bool hex = c.size() == 7 && c[0] == '#' && std::all_of(c.begin() + 1, c.end(), [](char ch) {
                                 return std::isxdigit(static_cast<unsigned char>(ch));
                             });
            if (!hex) Fail("Lines " + std::to_string(r->typeID), "a name colour is #RRGGBB, not \"" + c + "\"");
        }
        const auto* row = t_.GetGeneralByGeneral_Type(GeneralType::Live);
        if (!row) {
            Fail("General", "needs the Live row");
        } else {
            if (row->intList_Arg0.size() != 3) Fail("General Live.intList_Arg0", "needs the three strategies");
            // The ids are checked even when their number is wrong, so one run shows both kinds of
            // problem.
            for (int id : row->intList_Arg0)
                Ref(
                    "General Live", "intList_Arg0", id, [&](int i) { return t_.GetRiskByid(i) != nullptr; }, "Risk",
                    false);
            if (row->Int_Arg0 <= 0) Fail("General Live.Int_Arg0", "a live lasts more than 0 seconds");
            if (row->Int_Arg1 <= 0) Fail("General Live.Int_Arg1", "gold per GDP must be above 0");
        }
        Each("Risk", t_.Risk, [&](const RiskDefine& r, const std::string& w) {
            // Min equal to Max passes, as do the ends 0 and 1. RiskDegree is a fraction while
            // failure below is in percent, so the two have different upper bounds.
            if (r.RiskDegree.Min > r.RiskDegree.Max || r.RiskDegree.Min < 0 || r.RiskDegree.Max > 1)
                Fail(w + ".RiskDegree", "a success rate range within 0 to 1");
            if (r.failure < 0 || r.failure > 100) Fail(w + ".failure", "a share of 0 to 100 percent");
        });
    }

    // Counts the characters of a UTF-8 text by leaving out continuation bytes, those whose top two
    // bits are 10. A letter of three bytes counts once, while size() would count 3 and refuse
    // names that fit the line.
    static std::size_t CodePoints(const std::string& text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }

    const TableConfig& t_;
};

}  // namespace

// An empty result means that no check found a problem. The list is moved out because it is a
// member of a local object, and returning a member would otherwise copy it.
std::vector<std::string> CheckTables(const TableConfig& tables) {
    Checker checker(tables);
    checker.Run();
    return std::move(checker.problems);
}

}  // namespace TableTools

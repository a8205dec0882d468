#include "planeframe/model/plane_file_blank_value.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeframe/model/plane_program_state.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"

namespace kiv1 {
namespace {

using platform::textfile::ItemReader;

struct Named {
    std::string Turkish, English;
};

bool IsBlank(const std::string& item) { return item.find_first_not_of(" \t") == std::string::npos; }

// The names of the values of each written line, value k = 1..n.
Named HeaderValue(int k)
{
    static const Named names[] = {
        {"dugum sayisi", "the joint count"},
        {"yuk tipi sayisi", "the load type count"},
        {"cubuk sayisi", "the member count"},
        {"yedek sayi", "the spare count"},
        {"yukleme sayisi", "the load case count"},
        {"yatak katsayisi Ko", "the modulus of subgrade reaction Ko"},
        {"elastisite modulu", "the modulus of elasticity"},
    };
    return names[k - 1];
}

Named CombinationValue(int k)
{
    const std::string c = std::to_string(k);
    return {c + ". yuklemenin katsayisi", "the factor of load case " + c};
}

Named JointValue(int k)
{
    static const Named names[] = {
        {"X koordinati", "the X coordinate"},
        {"Y koordinati", "the Y coordinate"},
        {"1. ust dugum", "the first host joint"},
        {"2. ust dugum", "the second host joint"},
        {"mesnet kodu", "the support code"},
        {"mesnet degisti isareti", "the support-changed mark"},
    };
    return names[k - 1];
}

Named LoadTypeValue(int k)
{
    if (k == 1) return {"yuk cinsi", "the load kind"};
    if (k == 2) return {"Q", "Q"};
    const std::string name = (k % 2 == 1 ? "P" : "A") + std::to_string((k - 1) / 2);
    return {name, name};
}

Named MemberValue(int k)
{
    static const Named names[] = {
        {"1. uc dugumu", "the first end joint"},
        {"2. uc dugumu", "the second end joint"},
        {"1. uc kodu", "the first end code"},
        {"2. uc kodu", "the second end code"},
        {"birim agirlik", "the unit weight"},
        {"profil acisi", "the profile angle"},
        {"NODE aralik sayisi", "the node spacing number"},
        {"alan A", "the area A"},
        {"atalet momenti Ix", "the moment of inertia Ix"},
        {"Winkler genisligi", "the Winkler width"},
    };
    return names[k - 1];
}

Named MemberLoadTypeValue(int k)
{
    const std::string c = std::to_string(k);
    return {c + ". yuklemenin yuk tipi", "the load type of load case " + c};
}

// Walks the file's lines in the order the program writes them, as far as `lastLine`, noting the first blank
// value. A value line holding another number of values than its record breaks the walk.
class LayoutWalk {
public:
    LayoutWalk(ItemReader& in, int lastLine) : in_(in), lastLine_(lastLine) {}

    // False once the walk is past `lastLine`, at the end of the file, or broken.
    bool going() const { return !broken_ && !in_.atEnd() && in_.lineNumber() <= lastLine_; }
    bool broken() const { return broken_; }
    const std::optional<PlaneBlankValue>& blank() const { return blank_; }

    void textLine()
    {
        if (going()) in_.readLine();
    }

    // A value line of `count` values of the record named, its values named by `value`; its items, or none
    // when the walk is over or the line holds another number of values.
    std::vector<std::string> valueLine(const Named& record, const std::function<Named(int)>& value, std::size_t count)
    {
        if (!going()) return {};
        const int line = in_.lineNumber();
        std::vector<std::string> items = in_.readLineItems();
        if (items.size() != count) {
            broken_ = true;
            return {};
        }
        for (std::size_t k = 1; k <= count && !blank_; ++k)
            if (IsBlank(items[k - 1])) {
                const Named name = value(static_cast<int>(k));
                const std::string place = std::to_string(k);
                const std::string tr = record.Turkish.empty() ? "" : record.Turkish + ": ";
                const std::string en = record.English.empty() ? "" : record.English + ": ";
                blank_ = PlaneBlankValue{line, tr + name.Turkish + ", satirin " + place + ". degeri, bos",
                                         en + name.English + ", value " + place + " of the line, is blank"};
            }
        return items;
    }

    // Item k of a line of counts as a count of a table of `highest` rows; 0 when the walk is over, and a
    // broken walk when it is no such count.
    int count(const std::vector<std::string>& items, std::size_t k, int highest)
    {
        if (!going()) return 0;
        const std::optional<double> value = k < items.size() ? platform::text::TypedNumber(items[k], false) : std::nullopt;
        if (!value || *value != std::floor(*value) || *value < 0 || *value > highest) {
            broken_ = true;
            return 0;
        }
        return static_cast<int>(*value);
    }

    // The next line that is not blank, as its items; none when the walk is over.
    std::optional<std::vector<std::string>> nextFilledLine()
    {
        while (going()) {
            std::vector<std::string> items = in_.readLineItems();
            if (items.size() != 1 || !IsBlank(items[0])) return items;
        }
        return std::nullopt;
    }
    void breakWalk() { broken_ = true; }

private:
    ItemReader& in_;
    int lastLine_;
    bool broken_ = false;
    std::optional<PlaneBlankValue> blank_;
};

}  // namespace

std::optional<PlaneBlankValue> FirstBlankValueInLayout(const std::filesystem::path& path, int lastLine)
{
    try {
        ItemReader in = ItemReader::open(path);
        LayoutWalk walk(in, lastLine);
        walk.textLine();
        const std::vector<std::string> header = walk.valueLine({}, HeaderValue, 7);
        const int joints = walk.count(header, 0, MaxJoints);
        const int loadTypes = walk.count(header, 1, MaxLoadTypes);
        const int members = walk.count(header, 2, MaxMembers);
        for (int i = 1; i <= Combinations; ++i)
            walk.valueLine({std::to_string(i) + ". kombinasyon", "combination " + std::to_string(i)}, CombinationValue, LoadCases);
        for (int i = 1; i <= joints; ++i)
            walk.valueLine({"dugum " + std::to_string(i), "joint " + std::to_string(i)}, JointValue, 6);
        for (int i = 1; i <= loadTypes; ++i)
            walk.valueLine({"yuk tipi " + std::to_string(i), "load type " + std::to_string(i)}, LoadTypeValue, 2 * PointLoadSlots);
        for (int i = 1; i <= members && walk.going(); ++i) {
            const Named member{"cubuk " + std::to_string(i), "member " + std::to_string(i)};
            walk.textLine();
            walk.textLine();
            walk.valueLine(member, MemberValue, 10);
            walk.valueLine(member, MemberLoadTypeValue, LoadCases);
        }
        for (int k = 1; k <= LoadCases; ++k) walk.textLine();
        // The loaded joints: a joint number alone on its line, then M, Px, Py of each load case; blank lines
        // between them and at the end are no values.
        for (int blocks = 0; blocks < joints; ++blocks) {
            const std::optional<std::vector<std::string>> number = walk.nextFilledLine();
            if (!number) break;
            if (number->size() != 1) walk.breakWalk();
            const std::string joint = number->front();
            for (int k = 1; k <= LoadCases; ++k) {
                const std::string c = std::to_string(k);
                walk.valueLine({"dugum " + joint, "joint " + joint},
                               [&c](int v) {
                                   const char* load = v == 1 ? "M" : v == 2 ? "Px" : "Py";
                                   return Named{c + ". yuklemenin " + load, std::string(load) + " of load case " + c};
                               },
                               3);
            }
        }
        if (walk.nextFilledLine()) walk.breakWalk();
        if (walk.broken()) return std::nullopt;
        return walk.blank();
    } catch (const platform::textfile::TextFileError&) {
        return std::nullopt;
    }
}

}  // namespace kiv1

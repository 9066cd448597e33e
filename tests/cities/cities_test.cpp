// The city list as the electronic planisphere reads it: names exactly as listed, values
// in the list's layout, and only two-word names yielding a place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>

#include "resources/cities/city_list.h"
#include "tests/cities/big5_text.h"

namespace {

using resources::cityList;

// The names in list order; the divider stands after the sixth.
const char* const kNames[] = {
    "台灣:台北/Taiwan:Taipei",
    "台灣:高雄/Taiwan:Kaohsiung",
    "台灣:台中/Taiwan:Taichung",
    "北極/North/Pole",
    "南極/South/Pole",
    "赤道/Equatorial",
    "阿富汗:卡布爾/Afghanistan:Kabul",
    "安哥拉:羅安達/Angola:Luanda",
    "阿根廷:布宜諾斯艾利斯/Argentina:Buenos/Aires",
    "升高/Ascension Is.",
    "澳大利亞:布里斯班/Australia:Brisbane",
    "澳大利亞:坎培拉/Australia:Canberra",
    "澳大利亞:雪梨/Australia:Sydney",
    "奧地利:維也納/Austria:Vienna",
    "巴哈馬:拿索/Bahama Is.:Nassau",
    "比利時:布魯塞爾/Belgium:Brussels",
    "百慕達群島/Bermuda Is.",
    "玻利維亞:拉巴斯/Bolivia:La Paz",
    "玻茲尼亞:塞拉耶佛/Bosnia:Sarajevo",
    "巴西:里約熱內盧/Brazil:Rio/de Janeiro",
    "保加利亞:索非亞/Bulgaria:Sofiya",
    "高棉:金邊/Cambodia:Phnom Penh",
    "加拿大:/Canada:AL:Calgary",
    "加拿大:溫哥華/Canada:BC:Vancouve",
    "加拿大:渥太華/Canada:ON:Ottawa",
    "加拿大:多倫多/Canada:ON:Toronto",
    "加拿大:蒙特婁/Canada:QU:Montreal",
    "加拿大:魁北克/Canada:QU:Quebec",
    "金絲雀/Canary Is.",
    "中國:拉薩/China:Lhasa",
    "中國:南京/China:Nanking",
    "中國:北京/China:Peiking",
    "智利:聖地牙哥/Chile:Santiago",
    "哥倫比亞:/Colombia:Bogota",
    "古巴:哈瓦那/Cuba:Havana",
    "捷克共和國:布拉格/Czech Republic:Praha",
    "丹麥:哥本哈根/Denmark:Kobenhavn(Copenhagen)",
    "基督教(復活節)/Easter Is.",
    "厄瓜多爾:/Ecuador:Guayaquil",
    "埃及:開羅/Egypt:Cairo",
    "聖薩爾瓦多/El/Salvador:San Salvador",
    "衣索比亞:阿地斯阿貝巴/Ethiopia:Addis Ababa",
    "福克蘭群島/Falkland Is.",
    "斐濟/Fiji Is.",
    "芬蘭:赫爾辛基/Finland:Helsinki",
    "法國:巴黎/France:Paris",
    "德國:柏林/Germany:Berlin",
    "德國:波昂/Germany:Bonn",
    "德國:法蘭克福市/Germany:Frankfurt",
    "德國:漢堡/Germany:Hamburg",
    "德國:/Germany:Munchen",
    "希臘:雅典/Greece:Athens",
    "香港/Hong Kong",
    "匈牙利:布達佩斯/Hungary:Budapest",
    "冰島:雷克雅維克/Iceland:Reykjavik",
    "印度:孟買/India:Bombay",
    "印度:加爾各答市/India:Calcutta",
    "印度:新德里/India:New Delhi",
    "印尼:雅加達/Indonesia:Djakarta",
    "伊朗:德黑蘭/Iran:Tehran",
    "伊拉克:巴格達/Iraq:Baghdad",
    "以色列:耶路撒冷/Israel:Jerusalem",
    "以色列:特拉維夫市/Israel:Tel Aviv",
    "義大利:佛羅倫斯/Italy:Florence",
    "義大利:米蘭/Italy:Milan",
    "義大利:羅馬/Italy:Rome",
    "義大利:威尼斯/Italy:Venice",
    "牙買加/Jamaica",
    "日本:京都市/Japan:Kyoto",
    "日本:大阪/Japan:Osaka",
    "日本:東京/Japan:Tokyo",
    "肯亞:奈洛比/Kenya:Nairobi",
    "拉脫維亞:里加/Latvia:Riga",
    "黎巴嫩:貝魯特/Lebanon:Beirut",
    "盧森堡:盧森堡/Luxembourg:Luxembourg",
    "馬來西亞:吉隆坡/Malaysia:Kuala Lumpur",
    "新加坡/Singapore",
    "墨西哥:墨西哥城/Mexico:Mexico City",
    "中途島/Midway Is.",
    "蒙古:庫倫/Mongolia:Ulaan Baatar",
    "摩納哥:蒙第卡羅/Monaco:Monte Carlo",
    "摩洛哥的/Morocca",
    "摩洛哥/Morocco",
    "尼泊爾:加德滿都/Nepal:Katmandu",
    "荷蘭:阿姆斯特丹/Netherlands:Amsterdam",
    "紐西蘭:奧克蘭/New/Zealand:Auckland",
    "奈及利亞/Nigeria",
    "挪威:奧斯陸/Norway:Oslo",
    "巴基斯坦:咯拉蚩港市/Pakistan:Karachi",
    "巴拉圭:/Paraguay:Asuncion",
    "祕魯:利馬/Peru:Lima",
    "菲律賓:馬尼拉/Philippines:Manila",
    "波蘭:華沙/Poland:Warsaw",
    "葡萄牙:里斯本/Portugal:Lisbon",
    "波多黎各/Puerto Rico (Is.)",
    "羅馬尼亞/Romania",
    "俄羅斯:基輔/Russia:Kiev",
    "俄羅斯:莫斯科/Russia:Moscow",
    "俄羅斯:奧德薩市/Russia:Odessa",
    "俄羅斯:/Russia:Omsk",
    "俄羅斯:/Russia:St Petersburg",
    "薩摩亞/Samoa Is.",
    "沙烏地阿拉伯:利雅德/Saudi Arabia:Ar Riyad",
    "斯洛伐克共和國:伯拉第斯拉瓦/Slovak Republic:Bratislava",
    "所羅門/Solomon Is.",
    "南非:開普敦/South Africa:Cape Town",
    "南非:約翰尼斯堡/South Africa:Johannesburg",
    "南韓:漢城/South Korea:Seoul",
    "西班牙:巴塞隆納/Spain:Barcelona",
    "西班牙:馬德里/Spain:Madrid",
    "蘇丹:喀土木/Sudan:Khartoum",
    "瑞典:斯德哥爾摩/Sweden:Stockholm",
    "瑞士:日內瓦/Switzerland:Geneva",
    "瑞士:蘇黎世/Switzerland:Zurich",
    "坦尚尼亞/Tanzania",
    "突尼西亞:突尼斯/Tunisia:Tunis",
    "土耳其:安卡拉/Turkey:Ankara",
    "土耳其:伊斯坦堡/Turkey:Istanbul",
    "烏干達:/Uganda:Entebbe",
    "烏干達:坎帕拉/Uganda:Kampala",
    "英聯合王國:倫敦/UK:London",
    "英聯合王國:牛津/UK:Oxford",
    "烏拉圭/Uraguay",
    "美國:安哥拉治/USA:AK:Anchorage",
    "美國:小岩城/USA:AR Little Rock",
    "美國:永生鳥(鳳凰)/USA:AZ:Phoenix",
    "美國:土桑市/USA:AZ:Tucson",
    "美國:洛杉磯/USA:CA:Los Asngeles",
    "美國:山克拉門都/USA:CA:Sacramento",
    "美國:聖地牙哥/USA:CA:San Diego",
    "美國:舊金山/USA:CA:San Francisco",
    "美國:聖荷西/USA:CA:San Jose",
    "美國:丹佛/USA:CO:Denver",
    "美國:紐哈芬市/USA:CT:New Haven",
    "美國:華盛頓州/USA:DC:Washington",
    "美國:/USA:DE:Wilmington",
    "美國:奧蘭多市/USA:FL:Orlando",
    "美國:亞特蘭大/USA:GA:Atlanta",
    "美國:火奴魯魯/USA:HI:Honolulu",
    "美國:愛荷華市/USA:IA:Iowa City",
    "美國:芝加哥/USA:IL:Chicago",
    "美國:/USA:IN:Bloomington",
    "美國:堪薩斯城/USA:KS:Kansas City",
    "美國:萊星頓市/USA:KY:Lexington",
    "美國:路易維耳市/USA:KY:Louisville",
    "美國:巴爾的摩港市/USA:MD:Baltimore",
    "美國:安那寶市/USA:MI:Ann Arbor",
    "美國:明尼阿波里斯市/USA:MN:Minneapolis",
    "美國:/USA:NC:Chapel Hill",
    "美國:阿馬哈市/USA:NE:Omaha",
    "美國:紐阿克/USA:NJ:Newark",
    "美國:紐約/USA:NY:New/York",
    "美國:哥倫布市/USA:OH:Columbus",
    "美國:俄克拉荷馬市/USA:OK:Oklahoma/City",
    "美國:波特蘭/USA:OR:Portland",
    "美國:費城/USA:PA:Philadelphia",
    "美國:達拉斯/USA:TX:Dallas",
    "美國:休士頓/USA:TX:Houston",
    "美國:鹽湖城/USA:UT:Salt Lake City",
    "美國:西雅圖港市/USA:WA:Seattle",
    "美國:麥迪森/USA:WI:Madison",
    "委內瑞拉:卡拉卡斯/Venezuela:Caracas",
    "越南:河內/Vietnam:Hanoi",
    "越南:西貢市/Vietnam:Saigon",
    "尚比亞/Zambia",
    "辛巴威/Zimbabwe",
};
constexpr int kDividerAt = 6;

std::string NameAt(int entry) {
    return kNames[entry < kDividerAt ? entry : entry - 1];
}
std::string Utf8At(int entry) {
    return Big5ToUtf8(cityList[entry]);
}

// What the planisphere does with a selected entry: blanks for the slashes, then one scan.
struct Place {
    int fields = 0;
    float latitude = -999, longitude = -999;
    int zone = -999;
};
Place Scan(const char* entry) {
    std::string text = entry;
    for (char& c : text)
        if (c == '/')
            c = ' ';
    char first[256], second[256];
    Place p;
    p.fields = std::sscanf(text.c_str(), "%255s%255s%f%f%d", first, second, &p.latitude,
                           &p.longitude, &p.zone);
    return p;
}

int WordsOfName(const std::string& name) {
    std::string text = name;
    for (char& c : text)
        if (c == '/')
            c = ' ';
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        if (c != ' ' && !inWord)
            ++words;
        inWord = c != ' ';
    }
    return words;
}

struct Values {
    double latitude, longitude, zone;
};
Values ValuesAt(int entry) {
    const std::string tail = Utf8At(entry).substr(NameAt(entry).size() + 1);
    Values v{};
    EXPECT_EQ(std::sscanf(tail.c_str(), "%lf/%lf/%lf", &v.latitude, &v.longitude, &v.zone), 3)
        << tail;
    return v;
}

TEST(CityList, CountsAndTheFinalEmptyEntry) {
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == resources::kCityCount - 1);
    EXPECT_STREQ(cityList[resources::kCityCount], "");
    for (int i = 0; i < resources::kCityCount; ++i) EXPECT_STRNE(cityList[i], "") << i;
}

TEST(CityList, StarterEntriesAndDividerAsTheListHasThem) {
    EXPECT_EQ(Utf8At(0), "台灣:台北/Taiwan:Taipei/25.08/-121.53/-8");
    EXPECT_EQ(NameAt(1), "台灣:高雄/Taiwan:Kaohsiung");
    EXPECT_EQ(NameAt(2), "台灣:台中/Taiwan:Taichung");
    EXPECT_EQ(Utf8At(3), "北極/North/Pole/90/0/0");
    EXPECT_EQ(Utf8At(4), "南極/South/Pole/-90/0/0");
    EXPECT_EQ(Utf8At(5), "赤道/Equatorial/0/0/0");
    EXPECT_EQ(std::string(cityList[kDividerAt]), std::string(55, '*'));
    EXPECT_EQ(Utf8At(7), "阿富汗:卡布爾/Afghanistan:Kabul/34.5/-69.17/-4.5/");
    EXPECT_EQ(Utf8At(resources::kCityCount - 1), "辛巴威/Zimbabwe/-20.17/-28.72/-2");
}

TEST(CityList, QuotedCitiesKeepTheirValues) {
    for (const char* want :
         {"日本:東京/Japan:Tokyo/35.70/-139.77/-9", "美國:紐約/USA:NY:New/York/40.75/74.00/5"}) {
        bool found = false;
        for (int i = 0; i < resources::kCityCount; ++i) found = found || Utf8At(i) == want;
        EXPECT_TRUE(found) << want;
    }
}

TEST(CityList, EveryEntryIsItsNameFollowedByValuesInTheListLayout) {
    const std::regex values(R"(-?\d+(\.\d+)?/-?\d+(\.\d+)?/-?\d+(\.\d+)?/?)");
    for (int i = 0; i < resources::kCityCount; ++i) {
        if (i == kDividerAt)
            continue;
        const std::string text = Utf8At(i);
        const std::string name = NameAt(i);
        SCOPED_TRACE(name);
        ASSERT_EQ(text.compare(0, name.size() + 1, name + "/"), 0) << text;
        EXPECT_TRUE(std::regex_match(text.substr(name.size() + 1), values)) << text;
    }
}

TEST(CityList, TwoWordNamesYieldAPlaceAndLongerNamesNone) {
    int places = 0;
    for (int i = 0; i < resources::kCityCount; ++i) {
        if (i == kDividerAt)
            continue;
        SCOPED_TRACE(NameAt(i));
        const Place p = Scan(cityList[i]);
        if (WordsOfName(NameAt(i)) == 2) {
            ++places;
            ASSERT_EQ(p.fields, 5);
            const Values v = ValuesAt(i);
            EXPECT_FLOAT_EQ(p.latitude, static_cast<float>(v.latitude));
            EXPECT_FLOAT_EQ(p.longitude, static_cast<float>(v.longitude));
            EXPECT_EQ(p.zone, static_cast<int>(v.zone));  // -4.5 reads as -4
        } else {
            EXPECT_LT(p.fields, 3);  // latitude untouched: the place stays as it was
        }
    }
    EXPECT_GT(places, 100);
}

TEST(CityList, ScanningTheQuotedEntries) {
    struct Case {
        int entry;
        int fields;
        float latitude, longitude;
        int zone;
    } cases[] = {
        {0, 5, 25.08f, -121.53f, -8}, {3, 2, -999, -999, -999},
        {4, 2, -999, -999, -999},     {5, 5, 0, 0, 0},
        {7, 5, 34.5f, -69.17f, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameAt(c.entry));
        const Place p = Scan(cityList[c.entry]);
        EXPECT_EQ(p.fields, c.fields);
        EXPECT_FLOAT_EQ(p.latitude, c.latitude);
        EXPECT_FLOAT_EQ(p.longitude, c.longitude);
        EXPECT_EQ(p.zone, c.zone);
    }
    EXPECT_EQ(Scan(std::string(55, '*').c_str()).fields, 1);
}

// Places whose coordinates anyone can check on a map, west positive.
TEST(CityList, CoordinatesOfWellKnownPlaces) {
    struct Case {
        const char* name;
        double latitude, longitude;
    } cases[] = {
        {"英聯合王國:倫敦/UK:London", 51.51, 0.13},
        {"澳大利亞:雪梨/Australia:Sydney", -33.87, -151.21},
        {"美國:洛杉磯/USA:CA:Los Asngeles", 34.05, 118.24},
        {"南非:開普敦/South Africa:Cape Town", -33.92, -18.42},
        {"巴西:里約熱內盧/Brazil:Rio/de Janeiro", -22.91, 43.17},
        {"美國:火奴魯魯/USA:HI:Honolulu", 21.31, 157.86},
        {"台灣:高雄/Taiwan:Kaohsiung", 22.63, -120.30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int entry = -1;
        for (int i = 0; i < resources::kCityCount; ++i)
            if (i != kDividerAt && NameAt(i) == c.name)
                entry = i;
        ASSERT_GE(entry, 0);
        const Values v = ValuesAt(entry);
        EXPECT_NEAR(v.latitude, c.latitude, 0.5);
        EXPECT_NEAR(v.longitude, c.longitude, 0.5);
    }
}

// Standard time follows the sun to within a couple of hours (Lhasa keeps Beijing's clock).
TEST(CityList, ZonesMatchTheLongitude) {
    for (int i = kDividerAt + 1; i < resources::kCityCount; ++i) {
        SCOPED_TRACE(NameAt(i));
        const Values v = ValuesAt(i);
        EXPECT_LE(std::abs(v.latitude), 90);
        EXPECT_LE(std::abs(v.longitude), 180);
        double gap = std::fmod(v.zone - v.longitude / 15 + 36, 24) - 12;
        EXPECT_LT(std::abs(gap), 2.5) << "zone " << v.zone << " longitude " << v.longitude;
    }
}

TEST(DirectionList, NineDirectionsInBig5) {
    const char* want[] = {"  0(北)",   " 45(東北)", " 90(東)",   "135(東南)", "180(南)",
                          "225(西南)", "270(西)",   "315(西北)", "360(北)"};
    for (int i = 0; i < resources::kDirectionCount; ++i)
        EXPECT_EQ(Big5ToUtf8(resources::directionList[i]), want[i]) << i;
}

}  // namespace

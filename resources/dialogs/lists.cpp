// The lists the templates fill their drop-down boxes with. The constellation and city
// lists are the catalogue's and the city table's data when those are built in; until then
// the constellation list is the one written out here.
#include <iterator>

#include "platform/sys/big5.h"
#include "resources/cities/city_list.h"
#include "resources/dialogs/templates_internal.h"
#ifdef TESSARY_HAVE_CATALOG
#include "resources/catalog/catalog.h"
#endif

namespace resources {

namespace {

std::vector<std::string> FromUtf8(std::initializer_list<const char*> items) {
    std::vector<std::string> out;
    for (const char* item : items) out.push_back(sys::Utf8ToBig5(item));
    return out;
}

std::vector<std::string> FromBig5(const char* const* items, int count) {
    return std::vector<std::string>(items, items + count);
}

}  // namespace

std::vector<std::string> ConstellationListItems() {
#ifdef TESSARY_HAVE_CATALOG
    return FromBig5(catalog::constellationList, catalog::kConstellationListCount);
#else
    return FromUtf8({
        "隱藏所有星座", "顯示所有星座", "黃道十二宮", "**********", "白羊座 Ari", "金牛座 Tau",
        "雙子座 Gem",   "巨蟹座 Cac",   "獅子座 Leo", "處女座 Vir", "天秤座 Lib", "天蠍座 Sco",
        "射手座 Sgr",   "摩羯座 Cap",   "寶瓶座 Aqr", "雙魚座 Psc", "**********", "仙女座 And",
        "唧筒座 Ant",   "天燕座 Aps",   "寶瓶座 Aqr", "天鷹座 Aql", "天壇座 Ara", "白羊座 Ari",
        "御夫座 Aur",   "牧夫座 Boo",   "雕具座 Cae", "鹿豹座 Cam", "巨蟹座 Cac", "獵犬座 CVn",
        "大犬座 CMa",   "小犬座 CMi",   "摩羯座 Cap", "船底座 Car", "仙后座 Cas", "半人馬 Cen",
        "仙王座 Cep",   "鯨魚座 Cet",   "堰蜓座 Cha", "圓規座 Cir", "天鴿座 Col", "后髮座 Com",
        "南冕座 CrA",   "北冕座 CrB",   "烏鴉座 Cov", "巨爵座 Crt", "十字座 Cru", "天鵝座 Cyg",
        "海豚座 Del",   "劍魚座 Dor",   "天龍座 Dra", "小馬座 Equ", "波江座 Eri", "天爐座 For",
        "雙子座 Gem",   "天鶴座 Gru",   "武仙座 Her", "時鐘座 Hor", "長蛇星 Hya", "水蛇座 Hyi",
        "印第安 Ind",   "蝎虎座 Lac",   "獅子座 Leo", "小獅子 LMi", "天兔座 Lep", "天秤座 Lib",
        "豺狼座 Lup",   "天貓座 Lyn",   "天琴座 Lyr", "山案座 Men", "顯微鏡 Mic", "麒麟座 Mon",
        "蒼蠅座 Mus",   "矩尺座 Nor",   "南極座 Oct", "蛇夫座 Oph", "獵戶座 Ori", "孔雀座 Pav",
        "飛馬座 Peg",   "英仙座 Per",   "鳳凰座 Phe", "繪架座 Pic", "雙魚座 Psc", "南魚座 PsA",
        "船艫座 Pup",   "羅盤座 Pyx",   "網罟座 Ret", "天箭座 Sge", "射手座 Sgr", "天蠍座 Sco",
        "玉夫座 Scl",   "盾牌座 Sct",   "巨蛇座 Ser", "六分儀 Sex", "金牛座 Tau", "遠鏡座 Tel",
        "三角座 Tri",   "南三角 TrA",   "杜鵑座 Tuc", "大熊座 UMa", "小熊座 UMi", "船帆座 Vel",
        "處女座 Vir",   "飛魚座 Vol",   "狐狸座 Vul",
    });
#endif
}

std::vector<std::string> MagnitudeListItems() {
#ifdef TESSARY_HAVE_CATALOG
    return FromBig5(catalog::magnitudeList, catalog::kMagnitudeListCount);
#else
    return FromUtf8({"一等星", "二等星", "三等星", "四等星", "五等星"});
#endif
}

std::vector<std::string> CityListItems() {
    return FromBig5(cityList, kCityListEntries);
}

std::vector<std::string> DirectionListItems() {
    return FromBig5(directionList, kDirectionCount);
}

std::vector<std::string> BodyListItems() {
    return FromUtf8({"所有星球", "月球", "水星", "金星", "地球", "火星", "木星", "土星", "天王星",
                     "海王星", "冥王星"});
}

const win::DialogTemplate* FindDialogTemplate(int id) {
    static const win::DialogTemplate* const kAll[] = {&kClockPanel, &kSpherePanel, &kPlanisphere,
                                                      &kTraditionalChart, &kSolarPanel};
    for (const win::DialogTemplate* t : kAll)
        if (t->id == id)
            return t;
    return nullptr;
}

}  // namespace resources

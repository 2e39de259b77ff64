/*
 * Gathers compile-time values in one struct whose members are read by qualified name, so no object
 * is made and no set-up order matters. The texts are string_views over literals and stay valid for
 * the whole run; DS_File wraps one in a std::string before appending it to a key. Paths are only
 * names here: whether the file exists shows when a caller resolves it. Several constants share a
 * value, so a bare -1 or "1" does not tell which of them was meant.
 */
#pragma once
// Program-wide constants: content paths, "none" marks, the big-number step, screen defaults,
// page sizes and background pictures.
#include <cstdint>
#include <string_view>

namespace Framework {

struct ConstDefine {
    static constexpr int DEFAULT_BEAT_DURATION = 60;
    // DS_Android and DS_Desktop append this to their base path, so changing it makes them look in
    // another folder and leaves existing saves behind.
    static constexpr std::string_view FOLDER_NAME = "Saving";
    // The dot belongs to the value, because DS_File puts it straight after the key: "Friend"
    // becomes "Friend.dat".
    static constexpr std::string_view EXTEND_NAME = ".dat";
    static constexpr std::string_view ConfigDefinePath = "Assets/GameAssets/ConfigDefine/Table.bytes";
    static constexpr std::string_view Chinese_Txt = "Assets/GameAssets/Language/chinese.txt";
    static constexpr std::string_view UIConfig = "Assets/GameAssets/UIConfig/UIConfig.json";
    static constexpr std::string_view HttpAddressConfig = "Assets/GameAssets/ConfigDefine/HttpRequestAddress.json";
    static constexpr std::string_view Friend = "Friend";
    static constexpr std::string_view ApplyFriend = "ApplyFriend";
    // Unlike the content paths above, this has no "Assets/" root and no extension.
    static constexpr std::string_view UICanvas = "Prefab/UICanvas";

    // The -1 marks need a signed field: widened to int they stay -1, but kept in an unsigned
    // 16-bit field they read back as 65535 and no longer match.
    static constexpr std::int16_t NoBuildingType = -1;
    static constexpr std::int16_t PieceLevelMax = -1;
    static constexpr std::int16_t NoSupervisor = -1;
    static constexpr std::int16_t NoEnterprise = -1;
    static constexpr std::int16_t NoGift = -1;
    static constexpr std::int16_t DefaultLevel = 0;

    // The next two values relate to this one, 5000 being its half and 4 its power of ten, but they
    // are written out, so a change here does not carry over to them.
    static constexpr int CarryMark = 10000;
    static constexpr int HalfCarryMark = 5000;
    static constexpr int LimitDigits = 4;
    static constexpr int Decimals = 2;
    static constexpr int TokenUnitEnumNum = 30;
    // This amount and the next are text, so they need parsing before any arithmetic; compared as
    // text, "200" sorts before "30".
    static constexpr std::string_view DefaultTokenNum = "0";
    static constexpr std::string_view DefaultGoldNum = "200";
    static constexpr float PbGoldOutImpactFactor = 1.0f;
    static constexpr int SpcPurchaseNum = 0;
    static constexpr int SpcPurchaseNumMin = 1;
    // Differs from BuildingDefaultLevel, which is 0, so the two cannot be swapped.
    static constexpr int BuildingInitLevel = 1;
    static constexpr int CommitteeDefaultId = 20001;
    static constexpr int BuildingDefaultLevel = 0;
    static constexpr int ErrorCode = -1;
    static constexpr int RequestSuccess = 1;
    static constexpr int FinishFlag = -1;
    static constexpr int ONE = 1;
    static constexpr int ZERO = 0;
    // Portrait: 720 by 1280 is 9:16.
    static constexpr int DefaultScreenWidth = 720;
    static constexpr int DefaultScreenHeight = 1280;
    // Zero is a real choice in this set, so an int left at 0 reads as DoAds.
    static constexpr int DoAds = 0;
    static constexpr int DoSupport = 1;
    static constexpr int DoGift = 2;
    static constexpr int pageSize = 4;
    static constexpr int ShopPageSize = 6;
    static constexpr std::string_view NewlineCharacter = "\n";
    // In UTF-8 each of these characters takes three bytes, so size() is 6, not 2.
    static constexpr std::string_view TwoSpace = "\u3000\u3000";  // two ideographic spaces
    static constexpr int OneMinute = 60;
    static constexpr std::string_view progress = "progress";
    static constexpr std::string_view gain = "gain";
    // Text, unlike the int RequestSuccess, and the same "1" and "2" serve again for GetItem and
    // ConsumeItem below.
    static constexpr std::string_view Success = "1";
    static constexpr std::string_view Failure = "2";
    static constexpr std::string_view GetItem = "1";
    static constexpr std::string_view ConsumeItem = "2";

    static constexpr int LiveRandomSpecNum = 6;
    static constexpr int TopTower = 4;
    static constexpr float AuctionDialogTime = 1.5f;
    static constexpr float AuctionDialogInterval = 0.2f;
    static constexpr int MaxMerchantsEnd = 4;
    static constexpr int KickCardId = 12001;
    static constexpr float BidderLevelAuction = 1.0f;
    // 60 times OneMinute, both counted in seconds.
    static constexpr int HourSeconds = 3600;
    static constexpr float UnLoadSeconds = 5.0f;
    static constexpr int FireworkSecond = 7;
    // Lies outside the range 0 to SuperAdsNum, so it cannot be mistaken for a count in it.
    static constexpr int SuperAdsEndMark = -1;
    static constexpr int SuperAdsNum = 10;
    // From here on the extension is part of each path and is .png or .jpg by picture, so
    // converting a picture means editing its constant too.
    static constexpr std::string_view CharmCityMask =
        "Assets/GameAssets/Sprite/BackGround/GeneralBG_Normal/img_CharmCity_mask.png";
    static constexpr std::string_view IslandMask = "Assets/GameAssets/Sprite/BackGround/Island/img_island_lock_bg.png";
    static constexpr std::string_view IslandBG = "Assets/GameAssets/Sprite/BackGround/Island/img_Island_bg.png";
    static constexpr std::string_view UIAuctionViewBG = "Assets/GameAssets/Sprite/Sprite_0/img_business_auction_bg.jpg";
    static constexpr std::string_view UIAuctionViewTableSprite =
        "Assets/GameAssets/Sprite/Sprite_0/img_business_auction_table.png";
    static constexpr std::string_view UIManoViewBG = "Assets/GameAssets/Sprite/Sprite_0/img_contest_select_bg.jpg";
    static constexpr std::string_view UILiveBg_1 = "Assets/GameAssets/Sprite/Sprite_0/img_live_bg.jpg";
    static constexpr std::string_view UILiveBg_2 = "Assets/GameAssets/Sprite/Sprite_0/img_live_bg2.jpg";
    static constexpr std::string_view UILiveBg_3 = "Assets/GameAssets/Sprite/Sprite_0/img_live_bg3.jpg";
    static constexpr std::string_view UILiveTV = "Assets/GameAssets/Sprite/Sprite_0/img_live_bg2_tv.png";
    static constexpr std::string_view UIGiftPacksBG = "Assets/GameAssets/Sprite/Sprite_1/img_gift_bg.png";
    static constexpr std::string_view UISignInViewWord = "Assets/GameAssets/Sprite/Sprite_1/img_daily_word.png";
    static constexpr std::string_view UISecretShopViewUnLockBG =
        "Assets/GameAssets/Sprite/Sprite_1/img_goverment_secret_bg.jpg";
    static constexpr std::string_view UISecretShopViewLockBG =
        "Assets/GameAssets/Sprite/Sprite_1/img_goverment_secret_bg_ulock.jpg";
    static constexpr std::string_view UISkinViewBG = "Assets/GameAssets/Sprite/Sprite_1/img_skin_bg.jpg";
    static constexpr std::string_view UILuckDrawViewBG =
        "Assets/GameAssets/Sprite/BackGround/GeneralBG_Normal/img_lucky_bg.jpg";
    static constexpr std::string_view UIOfflineRevenueBG =
        "Assets/GameAssets/Sprite/BackGround/GeneralBG_Normal/img_offline_bg.png";
    static constexpr std::string_view UIPVETypePanelViewBG =
        "Assets/GameAssets/Sprite/BackGround/GeneralBG_Normal/img_challenge_bg.jpg";
};

}  // namespace Framework

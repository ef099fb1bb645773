#!/usr/bin/env bash
# Writes the ready-made data folder and local folder of a demonstration school into $1 (data) and $2 (local).
# Existing files are kept: running it again never overwrites what a user changed.
set -euo pipefail
data=$1
local=$2
mkdir -p "$data"/LXBASEGYO/{LXI,LXLGS,HAITA,KIDOU,KASIDASI,YOYAKU} "$data"/LXBASEDAT "$data"/LX4/Bin \
         "$local"/{LX4LENV/LXZ,LX4TMP,LX4FPTMP,LX4WEBTMP,LX4KTMP,LX4LGS}

# Settings text files are CP932 with CR LF line ends.
put() {  # put <file> <line>...
  local file=$1; shift
  [ -e "$file" ] && return 0
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 > "$file.tmp" && mv "$file.tmp" "$file"
}

# System settings: the default set of the system settings program.
put "$data/LXBASEGYO/LXI/lsysenv.txt" "1,0," "2,0," "3,0,5," "4,0,10,1,1,2,3,5,6,0,0,0,0,0" \
    "5,0,10,1,1,1,1,2,3,5,2,7,4,0," "6,2," "7,1," "9,1,"
# School settings: a demonstration school in a school group of the shared web holdings (codes 11-14). The
# maker's web service is switched off (7,1 above) for a local demo.
put "$data/LXBASEGYO/LXI/school.txt" "0,101" "1,みどり市立みどり小学校" "2,6" "3,3" "4,35" \
    "11,0" "12,midori101" "13,https://lxbase-maker.invalid/web/" "14,みどり市"
# Terminal settings of this PC: the main-terminal set the terminal settings program writes (quick-start
# buttons 1-12 as it gives them).
put "$local/LX4LENV/ltanmatu.txt" "0,0" "1,101" "2,102" "3,103" "4,105" "5,501" "6,502" "7,6" "8,401" "9,201" \
    "10,202" "11,204" "12,7" "19,0" "20,0" "21,0" "22,0,0,0" "23,0,0,0,0" "24,0" "25,0" "31,0" "32,1" "34,1" \
    "35,1" "36,0" "33,0" "40,1" "41,0" "42,0" "43,0" "44,0" "45,0" "46,0" "47,0" "48,0" "49,0"
# Log settings: logging on, every installed program with the full column preset at level 1.
put "$data/LXBASEGYO/LXI/logenv.txt" "0,1" "1,スタートメニュー,11111111,1" "2,学校設定,11111111,1" \
    "3,認証設定,11111111,1" "5,システム設定,11111111,1" "6,端末設定,11111111,1" "7,個別館環境設定,11111111,1" \
    "101,書誌登録,11111111,1" "102,書誌検索,11111111,1" "201,カウンター,11111111,1" "202,貸出状況,11111111,1" \
    "204,利用者管理,11111111,1" "408,インデックス構築,11111111,1"
# A new installation keeps its lending folders under LXBASEGYO from the start (the installer's marker).
put "$data/LXBASEGYO/kasi_dir_idou.txt" "2026/12/21"
# Code tables the per-library settings program would create first.
put "$data/LXBASEGYO/LXI/SYUBETU.csv" "1,購入,"
put "$data/LXBASEGYO/LXI/SIRYOU.csv" "1,図書," "2,AV資料," "3,雑誌,"
put "$data/LXBASEGYO/LXI/MISE.csv" "1,みどり書店,0,1:切り捨て,1:切り捨て," "2,駅前ブックセンター,5,1:切り捨て,1:切り捨て,"
put "$data/LXBASEGYO/LXI/HIMOKU.csv" "1,図書費," "2,寄贈," "3,学級文庫費,"
put "$data/LXBASEGYO/LXI/TANA.csv" "1,開架," "2,書庫," "3,絵本コーナー,"
put "$data/LXBASEGYO/LXI/KUMI.csv" "1,1組," "2,2組," "3,3組,"
put "$data/LXBASEGYO/LXI/KYOUKA.csv" "1,国語," "2,社会," "3,算数," "4,理科," "5,生活," "6,音楽," "7,図画工作," \
    "8,家庭," "9,体育,"
# The collection, the users and the circulation, through the suite's own store routines (kept when present).
if [ -n "${LX_DEMO_TOOL:-}" ]; then
  LX_DATA_ROOT="$data" LX_LOCAL_ROOT="$local" "$LX_DEMO_TOOL"
fi

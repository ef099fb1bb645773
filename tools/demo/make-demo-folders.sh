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
# School settings: a demonstration school. The maker's web service is switched off (7,1 above) for a local demo.
put "$data/LXBASEGYO/LXI/school.txt" "0,101" "1,みどり市立みどり小学校" "2,6" "3,3" "4,35"
# Terminal settings of this PC: the full default set (main terminal).
put "$local/LX4LENV/ltanmatu.txt" "0,0" "1,101" "2,102" "3,103" "4,407" "5,7" "6,502" "7,509" "8,503" "9,2" \
    "10,3" "11,401" "12,302" "19,0" "20,0" "21,0" "22,0,0,0" "23,0,0,0,0" "24,0" "25,0" "31,0" "32,1" "34,1" \
    "35,1" "36,0" "33,0" "40,1" "41,0" "42,0" "43,0" "44,0" "45,0" "46,0" "47,0" "48,0" "49,0"
# A new installation keeps its lending folders under LXBASEGYO from the start (the installer's marker).
put "$data/LXBASEGYO/kasi_dir_idou.txt" "2026/12/21"
# Code tables the per-library settings program would create first.
put "$data/LXBASEGYO/LXI/SYUBETU.csv" "1,購入,"
put "$data/LXBASEGYO/LXI/SIRYOU.csv" "1,図書," "2,AV資料," "3,雑誌,"

#!/usr/bin/env bash
# Pictures of the window as a player sees it, under a virtual X server with the software
# renderer: the first fight of every level with the first gun (the bot plays the levels before it
# headless on the same data folder) and a fight on the first level with every gun (owned through
# its progress flag and selected in a fresh store), each half a second into the bot's first held
# attack, or with a gun it only taps (the push guns, the black hole on the first level), a second
# after its sixth tap in a row; with ImageMagick's montage, also a contact sheet.
# Usage: scripts/screenshots.sh [--levels | --fights] [OUT_DIR]   (default build/screenshots)
#   --levels: the levels only; --fights: the guns' fights only; SPELLHANDS=FILE uses another
#   build of the game
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
spellhands=${SPELLHANDS:-"$root/build/release/src/app/spellhands"}
levelsOnly=0
fightsOnly=0
if [ "${1:-}" = "--levels" ]; then
    levelsOnly=1
    shift
elif [ "${1:-}" = "--fights" ]; then
    fightsOnly=1
    shift
fi
out=${1:-"$root/build/screenshots"}
seed=${SEED:-1}
for tool in xvfb-run sqlite3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed; scripts/install-deps.sh installs it" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {
    local picture=$1 data=$2
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$spellhands" --autoplay 1 --seed "$seed" --screenshot "$picture" --data-dir "$data" >/dev/null || return 1
    echo "$picture"
}

levels=$(grep -o '"Level[^"]*"' "$root/content/build.json" | wc -l)
if ((fightsOnly)); then levels=0; fi
# One store walks through the levels a level at a time; each picture is taken on a copy of it, so
# every level is played headless once rather than once per later level.
progress="$work/progress"
mkdir -p "$progress"
for ((level = 1; level <= levels; ++level)); do
    data="$work/level$level"
    cp -r "$progress" "$data"
    # The bot's last gun pick would stand in the picture; every level is shown with the first gun
    # of the progression, which the game holds when no selection is stored.
    if [[ -f "$data/prefs.db" ]]; then
        sqlite3 "$data/prefs.db" "DELETE FROM prefs WHERE key = 'LastSelectedGun';"
    fi
    shoot "$out/level$level.png" "$data"
    if ((level < levels)); then
        "$spellhands" --headless --autoplay 1 --seed "$seed" --data-dir "$progress" >/dev/null
    fi
done

if ((levelsOnly)); then exit 0; fi

# The guns by number, as the game numbers them; each is made usable through its progress flag.
guns=(FireGun LightningGun TelekinesisGun IceGun StoneGun PoisonGun BlackHoleGun WaterGun InflationGun PolymorphGun ValentineGun)
missing=0
for number in "${!guns[@]}"; do
    gun=${guns[$number]}
    data="$work/$gun"
    mkdir -p "$data"
    sqlite3 "$data/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
        INSERT INTO prefs VALUES ('${gun}Progress', 1), ('LastSelectedGun', $number);"
    if ! shoot "$out/fight-$gun.png" "$data"; then
        echo "no fight picture with $gun (the bot never attacked with it)" >&2
        missing=1
    fi
done

shopt -s nullglob
if command -v montage >/dev/null 2>&1; then
    montage "$out"/level*.png "$out"/fight-*.png -tile 6x -geometry 270x480+4+4 "$out/contact-sheet.png"
    echo "$out/contact-sheet.png"
fi
exit "$missing"

#!/usr/bin/env bash
# The window on a real X display with a window manager, driven from outside as a user drives it:
# xdotool moves the pointer, turns the wheel, clicks, double-clicks and resizes; the words on the
# screen are found by reading a screenshot (tesseract), and what the app stored is read back from
# its settings file.
#   window_test.sh VISTREL
set -uo pipefail
program=$1
work=$(mktemp -d)
failures=0
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A display of our own and a window manager on it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

photo=$work/portrait.jpg
convert -size 900x1200 gradient:'#3a6ea5-#e8c07d' "$photo"

app_pid=
window=
# start_app NAME SETTINGS... : the app on fresh folders, the given lines in its settings file.
start_app() {
  local home=$work/$1
  shift
  mkdir -p "$home/config/vistrel" "$home/runtime" && chmod 700 "$home/runtime"
  printf '[General]\n' >"$home/config/vistrel/com.dorwick.vistrel.storage.conf"
  for line in "$@"; do printf '%s\n' "$line" >>"$home/config/vistrel/com.dorwick.vistrel.storage.conf"; done
  settings=$home/config/vistrel/com.dorwick.vistrel.storage.conf
  env -u QT_QPA_PLATFORM QT_QUICK_BACKEND=software XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
    VISTREL_REDUCE_MOTION=1 "$program" "${app_args[@]}" >"$home/app.log" 2>&1 &
  app_pid=$!
  window=
  for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { fail "no window appeared: $(tail -n3 "$home/app.log")"; return 1; }
}
stop_app() { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }
resize() { xdotool windowsize --sync "$window" "$1" "$2"; xdotool windowmove --sync "$window" 0 0; }
shot() { import -window "$window" "$work/shot.png" 2>/dev/null; }
# The centre of a word on the window ("x y" in window points), or nothing.
find_word() {
  shot
  convert "$work/shot.png" -resize 200% -colorspace Gray "$work/ocr.png"
  tesseract "$work/ocr.png" - tsv 2>/dev/null |
    awk -F'\t' -v w="$1" '$12 == w { printf "%d %d\n", ($7 + $9 / 2) / 2, ($8 + $10 / 2) / 2; exit }'
}
words() { shot; convert "$work/shot.png" -resize 200% -colorspace Gray "$work/ocr.png"; tesseract "$work/ocr.png" - 2>/dev/null; }
# Reads the window until WORD shows, for up to 30 seconds (a loaded machine draws late); its centre.
wait_for_word() {
  local at
  for _ in $(seq 60); do
    at=$(find_word "$1")
    [ -n "$at" ] && { echo "$at"; return 0; }
    sleep 0.5
  done
  return 1
}
# Reads the window until TEXT shows among its words, for up to 30 seconds.
wait_for_text() {
  for _ in $(seq 60); do
    words | grep -q "$1" && return 0
    sleep 0.5
  done
  return 1
}
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Waits up to 30 seconds for the settings file to hold KEY with VALUE.
wait_stored() {
  for _ in $(seq 60); do
    stored "$1" "$2" && return 0
    sleep 0.5
  done
  return 1
}
# Whether the settings file holds KEY with a value that contains VALUE (QSettings quotes as it likes).
stored() { grep -E "^$1=" "$settings" | grep -qF "$2"; }

seen='vistrel.onboarding.completedSteps="[\"welcome\",\"panorama\",\"grid\",\"square\",\"shotCard\"]"'

# 1. Panorama's ratios in a phone-wide window: 4:5, chosen last time, shows; the wheel turned up
#    over the row brings 16:9 back from beyond its left edge, and a click there chooses it.
app_args=(--tool panorama "$photo")
if start_app panorama "$seen" 'vistrel.swipeable.aspectRatio="\"r4x5\""'; then
  resize 400 800
  if ! at=$(wait_for_word 4:5); then
    fail "the chosen 4:5 is not in view: $(words | tr '\n' ' ')"
  elif [ -n "$(find_word 16:9)" ]; then
    fail "16:9 already shows; the row should start scrolled to 4:5"
  else
    xdotool mousemove --window "$window" ${at% *} ${at#* }
    xdotool click --repeat 8 --delay 150 4
    if ! ratio=$(wait_for_word 16:9); then
      fail "the wheel did not bring 16:9 into view: $(words | tr '\n' ' ')"
    else
      click_at ${ratio% *} ${ratio#* }
      wait_stored vistrel.swipeable.aspectRatio r16x9 || fail "clicking 16:9 stored: $(grep aspectRatio "$settings")"
    fi
  fi
  stop_app
fi

# 2. A double-click on LET'S GO ends the introduction on Home, not on Settings beneath it.
app_args=()
if start_app intro 'vistrel.onboarding.completedSteps="[\"welcome\",\"panorama\",\"grid\",\"square\"]"'; then
  resize 400 800
  if ! go=$(wait_for_word GO); then
    fail "no LET'S GO button: $(words | tr '\n' ' ')"
  else
    xdotool mousemove --window "$window" $(( ${go% *} + 60 )) ${go#* } click --repeat 2 --delay 80 1
    wait_for_text 'Turn one photo' || fail "Home is not on screen after the double-click: $(words | tr '\n' ' ')"
    # Both clicks are in; for a few more seconds nothing opens Settings.
    for _ in 1 2 3; do
      words | grep -q 'Appearance' && { fail "the second click opened Settings"; break; }
      sleep 1
    done
  fi
  stop_app
fi

# 3. A wide window: the ShotCard preview of a portrait photo, its strip and every control at once.
app_args=(--tool shotcard "$photo")
if start_app shotcard "$seen"; then
  resize 1280 900
  wait_for_text CREATOR || fail "CREATOR is not on screen in a wide window: $(words | tr '\n' ' ')"
  text=$(words)
  for word in EXIF SAVE SHARE; do
    echo "$text" | grep -q "$word" || fail "$word is not on screen in a wide window: $text"
  done
  # The strip: white under the photo, inside the window.
  shot
  read -r width height < <(identify -format '%w %h' "$work/shot.png")
  bottom=$(convert "$work/shot.png" -crop 1x$((height - 120))+300+60 -depth 8 txt:- |
    awk -F'[ ,:]+' '/#FFFFFF|white/ { last = $2 } END { print last + 0 }')
  [ "$bottom" -gt 300 ] || fail "no white strip under the photo in the window (last white row $bottom)"
  stop_app
fi

[ "$failures" -eq 0 ] || exit 1
echo "window: every walk passed"

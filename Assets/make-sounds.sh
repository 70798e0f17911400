#!/usr/bin/env bash
# Remakes the game's three cues from nothing but sox's synthesiser:
# a short low buzz when a command is refused, a falling tone for death, a rising figure for victory.
set -euo pipefail
cd "$(dirname "$0")"
format=(-r 22050 -c 1 -b 16)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n "${format[@]}" NO.wav synth 0.22 square 98 vol 0.35 fade q 0.01 0.22 0.05

sox -n "${format[@]}" death.wav synth 0.85 sine 440-92 vol 0.6 fade q 0.02 0.85 0.3

notes=(523.25 659.25 783.99 1046.5)
lengths=(0.12 0.12 0.12 0.36)
for i in "${!notes[@]}"; do
  sox -n "${format[@]}" "$work/$i.wav" synth "${lengths[$i]}" triangle "${notes[$i]}" vol 0.5 \
    fade q 0.005 "${lengths[$i]}" 0.04
done
sox "$work"/0.wav "$work"/1.wav "$work"/2.wav "$work"/3.wav victory.wav

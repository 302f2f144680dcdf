#!/usr/bin/env bash
# Runs the include checker on one-file trees: each case is a file, the line it holds and
# whether the checker must refuse it (and name the file and line).
set -uo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=(
  # refuse  file                             line
  "yes engine/core/Object.h                  #include \"game/GameManager.h\""
  "yes engine/render/Image.h                 #include \"engine/ui/LayoutGroup.h\""
  "yes engine/ui/ScrollRect.h                #include \"engine/input/Button.h\""
  "yes GameFramework/Runtime/UI/View.h       #include \"Runtime/Core/Level.h\""
  "yes FrameworkTools/DateTime.cpp           #  include \"GameFramework/Runtime/X.h\""
  "yes tools/content/Build.cpp               #include \"game/Storage/Records.h\""
  "yes game/UI/Home.cpp                      #include \"app/CommandLine.h\""
  "yes engine/core/Scene.cpp                 #include \"../game/GameManager.h\""
  "no  game/UI/Home.cpp                      #include \"engine/core/Event.h\""
  "no  game/UI/Home.cpp                      #include \"Runtime/Core/Level.h\""
  "no  engine/testing/Driver.cpp             #include \"engine/ui/ScrollRect.h\""
  "no  engine/ui/ScrollRect.h                #include \"engine/render/PointerEvents.h\""
  "no  tests/ui/UiTest.cpp                   #include \"app/AutoplayBot.h\""
  "no  engine/core/Scene.cpp                 // #include \"game/GameManager.h\""
  "no  engine/core/Scene.cpp                 #include \"Scene.h\""
  # The game's logic lies below its screens; the composition root knows both halves.
  "yes game/Strategy/Rate/RateManager.cpp    #include \"game/UI/View/ViewElementSystem.h\""
  "yes game/SystemManager.cpp                #include \"UI/UISystemManager.h\""
  "yes game/Test/LogManager.cpp              #include \"game/Test/TestController.h\""
  "yes game/UI/Home/HomeView.cpp             #include \"game/GameScene.h\""
  "no  game/UI/Home/HomeView.cpp             #include \"game/Strategy/Rate/RateManager.h\""
  "no  game/Strategy/Rate/RateManager.cpp    #include \"game/UI/View/ViewType.h\""
  "no  game/GameScene.cpp                    #include \"game/UI/Home/HomeViewTemplate.h\""
  "no  app/main.cpp                          #include \"game/GameScene.h\""
)
# Present in every tree, for the includes written from the file's own folder.
tree_files=(game/UI/UISystemManager.h)

failed=0
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  read -r refuse file text <<<"$c"
  tree="$work/$n"
  for f in "${tree_files[@]}"; do mkdir -p "$tree/$(dirname "$f")" && : >"$tree/$f"; done
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$text" >"$tree/$file"
  out=$(bash "$checker" "$tree" 2>&1)
  status=$?
  if [ "$refuse" = yes ]; then
    if [ "$status" -eq 0 ] || [[ $out != *"$file:2:"* ]]; then
      echo "not refused (or file and line not named): $file: $text" >&2
      echo "$out" >&2
      failed=1
    fi
  elif [ "$status" -ne 0 ]; then
    echo "wrongly refused: $file: $text" >&2
    echo "$out" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check-includes fixture: $n cases as expected"
exit "$failed"

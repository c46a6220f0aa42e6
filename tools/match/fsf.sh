#!/usr/bin/env bash
# Fairy-Stockfish (the npm package fairy-stockfish-nnue.wasm, GPL-3.0) as a UCI engine with our
# two rules variants loaded: a sparring partner for measurements, never linked or shipped. On
# first use it is installed into a cache outside the source tree (NULLMATE_FSF_CACHE, default
# ~/.cache/nullmate-fsf). Usage: nullmate-match play --second "tools/match/fsf.sh" ...
set -euo pipefail
cache="${NULLMATE_FSF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/nullmate-fsf}"
package=fairy-stockfish-nnue.wasm
version=1.1.12
if [ ! -f "$cache/node_modules/$package/stockfish.js" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --silent "$package@$version" >&2
fi
# The wrapper writes the variants into the engine's virtual file system and points it there;
# the engine itself reads UCI commands as posted messages.
cat > "$cache/nullmate-uci.js" <<'JS'
const readline = require("readline");
const Stockfish = require("./node_modules/fairy-stockfish-nnue.wasm/stockfish.js");
const VARIANTS = `[nullmate-kmd:chess]
king = -
commoner = k
castling = false
enPassantRegionWhite = -
enPassantRegionBlack = -
promotionPieceTypes = q
mustCapture = true
stalemateValue = win
extinctionValue = win
extinctionPieceTypes = k
nMoveRule = 0
nFoldRule = 0

[nullmate-amd:nullmate-kmd]
extinctionPieceTypes = *
`;
(async () => {
  const engine = await Stockfish();
  engine.addMessageListener((line) => process.stdout.write(line + "\n"));
  engine.FS.writeFile("/nullmate.ini", VARIANTS);
  engine.postMessage("setoption name VariantPath value /nullmate.ini");
  const input = readline.createInterface({ input: process.stdin });
  for await (const command of input) {
    if (command.trim() === "quit") break;
    engine.postMessage(command);
  }
  engine.postMessage("quit");
  setTimeout(() => process.exit(0), 100);
})();
JS
# The wasm build fails to start when node's own fetch is there.
exec node --no-experimental-fetch "$cache/nullmate-uci.js"

# Measures on screenshots of the small board (squares of 35 pixels) whose top-left pixel is at
# ($left, $top). Sourced by desktop_test.sh and desktop_session.sh.

square_colours() {  # square_colours IMAGE FILE RANK: distinct colours inside the square's frame
  convert "$1" -crop "27x27+$((left + $2 * 35 + 4))+$((top + $3 * 35 + 4))" +repage -format '%k' info:
}

board_pixels() {  # board_pixels IMAGE COLOUR: pixels of exactly that colour on the board
  convert "$1" -crop "280x280+$left+$top" +repage -fill black +opaque "$2" \
    -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

.pragma library

// The stacking order of the main window's layers; components take their `z` from here.
const sidebarNavbarZ = 10
const alertZ = 20
const popupZ = 30
const coverZ = 40
// A card that waits for the user's answer lies over the status cover, which only tells of work
// going on (the proxy's start drew its spinner over the welcome card).
const answerCardZ = 50
const blurZ = 90
const appBorderZ = 100

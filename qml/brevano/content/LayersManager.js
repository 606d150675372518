.pragma library

// The stacking order of the main window's layers; components take their `z` from here.
const sidebarNavbarZ = 10
const alertZ = 20
const popupZ = 30
const coverZ = 40
const blurZ = 90
const appBorderZ = 100

// The browser's side of the buzzes: after the run's merges the page has asked
// navigator.vibrate for a short buzz per merge (the page keeps the lengths it asked for, in
// window.fruitbox.state.vibrations, whether or not the browser can vibrate).
export async function checkMergeBuzzes(page, check) {
  const asked = await page.evaluate(() => window.fruitbox.state.vibrations.slice());
  check(asked.length > 0 && asked.every((ms) => ms > 0 && ms <= 100),
    `the merges asked the browser for short vibrations (${asked.length}: ${asked.slice(0, 5).join(', ')} ms)`);
}

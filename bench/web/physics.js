// The side-by-side physics page: one pile, described once, poured and stepped in both
// engines with the same bodies and radii, gravity, step, solver iterations and sleeping; then
// timed at rest (asleep) and woken before every step (as right after a fruit lands on it).
// The result is also in window.physicsResult, for bench/web/run_physics.mjs.
'use strict';

const STEP = 1 / 60;
const GRAVITY = 14; // m/s², the game's (FruitTuning::kGravity)
const VELOCITY_ITERATIONS = 8; // the engine's (PhysicsWorld)
const POSITION_ITERATIONS = 3;
const FRUIT = { friction: 0.5, bounciness: 0.1, density: 1, linearDamping: 0.05, angularDamping: 0.6 };
const RADII = [0.275, 0.33, 0.39, 0.465, 0.555]; // the five fruits of the draw (fruits.json)
const COUNT = 200;
const PER_ROW = 8;
const WIDTH = 10;
const HEIGHT = 24;
const PX = 100; // Matter's units are pixels: 1 m is 100 px, Matter's usual body sizes

// The pile: a box and the drops (step, x, y, radius), the same for both engines.
function describePile() {
  let seed = 7;
  const next = () => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return (seed >>> 8) / (1 << 24);
  };
  const walls = [
    { x: 0, y: -0.25, w: WIDTH + 1, h: 0.5 },
    { x: -WIDTH / 2 - 0.25, y: HEIGHT / 2, w: 0.5, h: HEIGHT },
    { x: WIDTH / 2 + 0.25, y: HEIGHT / 2, w: 0.5, h: HEIGHT },
  ];
  const drops = [];
  for (let i = 0; i < COUNT; ++i) {
    const column = i % PER_ROW;
    drops.push({
      step: Math.floor(i / PER_ROW) * 20,
      x: -WIDTH / 2 + 0.65 + column * ((WIDTH - 1.3) / (PER_ROW - 1)) + 0.2 * (next() - 0.5),
      y: HEIGHT - 1,
      r: RADII[Math.floor(next() * RADII.length)],
    });
  }
  return { walls, drops };
}

class OurPile {
  constructor(module, pile) {
    this.m = module;
    module._pile_reset(-GRAVITY);
    for (const w of pile.walls) module._pile_add_wall(w.x, w.y, w.w, w.h);
  }
  name() { return 'Box2D 2.4.1 (wasm, the game\'s engine)'; }
  add(d) {
    this.m._pile_add_circle(d.x, d.y, d.r, FRUIT.friction, FRUIT.bounciness, FRUIT.density,
      FRUIT.linearDamping, FRUIT.angularDamping);
  }
  step() { this.m._pile_step(1); }
  wake() { this.m._pile_wake_all(); }
  awake() { return this.m._pile_awake_count(); }
}

class MatterPile {
  constructor(pile) {
    const M = Matter;
    this.M = M;
    this.engine = M.Engine.create({
      enableSleeping: true,
      velocityIterations: VELOCITY_ITERATIONS,
      positionIterations: POSITION_ITERATIONS,
      // Matter's gravity is in px/ms² per unit of y.
      gravity: { x: 0, y: 1, scale: (GRAVITY * PX) / 1e6 },
    });
    this.bodies = [];
    for (const w of pile.walls) {
      M.Composite.add(this.engine.world,
        M.Bodies.rectangle(w.x * PX, -w.y * PX, w.w * PX, w.h * PX, { isStatic: true, friction: FRUIT.friction }));
    }
  }
  name() { return 'Matter.js 0.20 (JavaScript)'; }
  add(d) {
    const body = this.M.Bodies.circle(d.x * PX, -d.y * PX, d.r * PX, {
      friction: FRUIT.friction,
      restitution: FRUIT.bounciness,
      density: 0.001 * FRUIT.density, // Matter's default: only the ratio of masses matters
      frictionAir: FRUIT.linearDamping * STEP, // the same loss of speed per step
    });
    this.M.Composite.add(this.engine.world, body);
    this.bodies.push(body);
  }
  step() { this.M.Engine.update(this.engine, STEP * 1000); }
  wake() { for (const b of this.bodies) this.M.Sleeping.set(b, false); }
  awake() { return this.bodies.filter((b) => !b.isSleeping).length; }
}

// Pours the drops at their steps, then steps until every body sleeps (at most 120 s).
function pour(engine, pile) {
  let next = 0;
  let step = 0;
  const last = pile.drops[pile.drops.length - 1].step;
  for (; step < 60 * 120; ++step) {
    while (next < pile.drops.length && pile.drops[next].step === step) engine.add(pile.drops[next++]);
    engine.step();
    if (step > last + 300 && step % 30 === 0 && engine.awake() === 0) break;
  }
  return { settleSteps: step, awakeAfterPour: engine.awake() };
}

function time(steps, body) {
  const start = performance.now();
  for (let i = 0; i < steps; ++i) body();
  return (performance.now() - start) / steps;
}

function measure(engine, pile) {
  const poured = pour(engine, pile);
  const restMs = time(600, () => engine.step());
  const wokenMs = time(300, () => { engine.wake(); engine.step(); });
  return { name: engine.name(), ...poured, restMs, wokenMs };
}

async function main() {
  const pile = describePile();
  const module = await PhysicsPile();
  const rounds = [];
  // Alternating, three rounds each, the best round of each kept (the least disturbed).
  for (let round = 0; round < 3; ++round) {
    rounds.push(['ours', measure(new OurPile(module, pile), pile)]);
    rounds.push(['matter', measure(new MatterPile(pile), pile)]);
  }
  const best = (key) => {
    const mine = rounds.filter(([k]) => k === key).map(([, r]) => r);
    return {
      ...mine[0],
      restMs: Math.min(...mine.map((r) => r.restMs)),
      wokenMs: Math.min(...mine.map((r) => r.wokenMs)),
    };
  };
  const ours = best('ours');
  const matter = best('matter');
  const result = {
    bodies: COUNT, step: STEP, gravity: GRAVITY,
    iterations: { velocity: VELOCITY_ITERATIONS, position: POSITION_ITERATIONS },
    ours, matter,
    ratio: { rest: matter.restMs / ours.restMs, woken: matter.wokenMs / ours.wokenMs },
    userAgent: navigator.userAgent,
  };
  const table = document.getElementById('results');
  const row = (cells, tag = 'td') => `<tr>${cells.map((c) => `<${tag}>${c}</${tag}>`).join('')}</tr>`;
  const ms = (v) => (v * 1000).toFixed(1) + ' µs';
  table.innerHTML =
    row(['engine', 'steps to settle', 'awake after', 'step at rest', 'step woken'], 'th') +
    [ours, matter].map((r) => row([r.name, r.settleSteps, r.awakeAfterPour, ms(r.restMs), ms(r.wokenMs)])).join('') +
    row(['Matter.js / ours', '', '', result.ratio.rest.toFixed(2) + '×', result.ratio.woken.toFixed(2) + '×']);
  document.getElementById('status').textContent = 'done';
  window.physicsResult = result;
}

main().catch((e) => {
  document.getElementById('status').textContent = 'failed: ' + e;
  window.physicsResult = { error: String(e) };
});

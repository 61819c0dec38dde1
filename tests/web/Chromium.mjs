// Headless Chromium driven over --remote-debugging-pipe: no port is opened, the browser talks
// to this process only, through file descriptors 3 and 4.
import { spawn } from 'node:child_process';
import os from 'node:os';

export class Chromium {
  static async launch(profile, { width = 360, height = 640 } = {}) {
    const args = [
      '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-default-apps',
      '--disable-features=Translate,MediaRouter,OptimizationHints', '--mute-audio',
      // The browser's rule for sound, as on a phone.
      '--autoplay-policy=user-gesture-required',
      // WebGL 2 on the processor: a test machine has no graphics card.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      `--window-size=${width},${height}`, 'about:blank',
    ];
    if (os.userInfo().uid === 0) {
      args.unshift('--no-sandbox');  // Chromium refuses to sandbox as root
    }
    const process_ = spawn(process.env.CHROMIUM || 'chromium', args,
                           { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(process_);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.stderr.on('data', (chunk) => { this.stderr = (this.stderr + chunk).slice(-4000); });
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.receive(message);
      }
    });
    child.once('exit', () => {
      for (const { reject } of this.pending.values()) {
        reject(new Error('the browser exited: ' + this.stderr));
      }
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (call && message.error) {
        call.reject(new Error(`${call.method}: ${message.error.message}`));
      } else if (call) {
        call.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) {
      message.sessionId = sessionId;
    }
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  /// Opens a tab on `url` and returns it, its console collected from the first line.
  async open(url, { deviceScaleFactor = 2, width = 360, height = 640 } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, sessionId, targetId);
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
                   { width, height, deviceScaleFactor, mobile: true });
    await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await tab.send('Page.navigate', { url });
    return tab;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), this.exited]);
    } catch {
      // it is closing
    }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(timer);
  }
}

export class Tab {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.waiters = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) {
        return;
      }
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(text);
        this.waiters = this.waiters.filter((w) => !w(text));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const text = 'exception: ' + message.params.exceptionDetails.exception?.description;
        this.console.push(text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  /// The first console line (from the start) that begins with `prefix`.
  waitFor(prefix, timeoutMs, after = 0) {
    const found = this.console.slice(after).find((t) => t.startsWith(prefix));
    if (found) {
      return Promise.resolve(found);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        reject(new Error(`no console line "${prefix}" within ${timeoutMs} ms; the console:\n` +
                         this.console.join('\n')));
      }, timeoutMs);
      this.waiters.push((text) => {
        if (!text.startsWith(prefix)) {
          return false;
        }
        clearTimeout(timer);
        resolve(text);
        return true;
      });
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } =
        await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    }
    return result.value;
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async click(x, y) {
    const press = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...press });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...press });
  }
}
